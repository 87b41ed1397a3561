#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Rect.h"
#include "platform/text/Font.h"
#include "platform/text/ShapedText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextWrapModes.h"

namespace platform {

// What a text is drawn with. Sizes are in the text's local units; `canvasScale` is the screen pixels
// per unit, so glyphs are rasterized at the size they show.
struct TextSettings {
    std::shared_ptr<Font> font;  // none: nothing is drawn
    int fontSize = 0;
    float canvasScale = 1.0f;
    float lineSpacing = 1.0f;
    glm::vec2 alignment{0.0f};  // 0, 0.5 or 1 along each axis: left to right, top to bottom
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    glm::vec2 size{0.0f};  // the box
};

// A text shaped, laid out and placed in its font's atlas, each step kept until what it depends on
// changes: a new text, font or pixel size shapes it again; a new box or layout setting lays the
// shaped glyphs out again; an eviction in the atlas looks the glyphs up again, and otherwise drawing
// only notes them as used.
class TextMesh {
public:
    // The pixel size glyphs of `fontSize` units are rasterized at on a canvas of that scale: the
    // size they show, up to Font::kMaxPixelSize; 0 when nothing is drawn.
    static int PixelSizeOf(int fontSize, float canvasScale);

    // Brings the shaping and layout up to date; true when the text was shaped again.
    bool Update(const std::string& text, const TextSettings& settings);
    // Puts the drawn glyphs in the atlas (once per atlas generation), or notes them as used in `frame`.
    void ResolveGlyphs(int64_t frame);

    // In local units: the longest line without wrapping; the height of every line at the box's width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Calls emit(rect, uv) for each drawn glyph of the last resolve: its rectangle in local units,
    // placed from the box's top-left corner, and its texture coordinates in Texture().
    template <class Emit>
    void ForEachGlyph(glm::vec2 topLeft, const Emit& emit) const;
    // The atlas the glyphs are in; null when nothing is drawn.
    const Texture2D* Texture() const { return atlas_ ? &atlas_->Texture() : nullptr; }

private:
    // A drawn glyph: its origin in pixels from the box's top-left corner (x right, y down).
    struct PlacedGlyph {
        uint32_t glyph = 0;
        uint16_t face = 0;
        int x = 0;
        int y = 0;
        int cell = GlyphAtlas::kNoPixels;
    };

    void Place();

    std::string text_;
    std::shared_ptr<Font> font_;
    int pixelSize_ = 0;
    float unitsPerPixel_ = 1.0f;
    ShapedText shaped_;
    TextLayoutSettings layoutSettings_;
    TextLayout layout_;
    bool laidOut_ = false;
    std::vector<PlacedGlyph> placed_;
    GlyphAtlas* atlas_ = nullptr;  // the font's, for the pixel size
    std::optional<uint64_t> resolvedGeneration_;
};

template <class Emit>
void TextMesh::ForEachGlyph(glm::vec2 topLeft, const Emit& emit) const {
    const float unit = unitsPerPixel_;
    for (const PlacedGlyph& placed : placed_) {
        if (placed.cell < 0) continue;
        const AtlasGlyph& glyph = atlas_->Glyph(placed.cell);
        const float left = topLeft.x + static_cast<float>(placed.x + glyph.left) * unit;
        const float bottom = topLeft.y - static_cast<float>(placed.y - glyph.top + glyph.height) * unit;
        emit(Rect(left, bottom, static_cast<float>(glyph.width) * unit, static_cast<float>(glyph.height) * unit),
             atlas_->UvOf(placed.cell));
    }
}

}  // namespace platform
