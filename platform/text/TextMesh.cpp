/*
 * Turns a string into glyph rectangles with texture coordinates, working in whole raster pixels
 * and converting to local units at the end. Update comes first: it shapes, lays out and places the
 * glyphs as far as its inputs changed. ResolveGlyphs then finds their atlas cells for the frame,
 * and ForEachGlyph emits those that have one. The atlas generation stored at the last complete
 * resolve tells whether the cells are still valid.
 */
#include "platform/text/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextShaper.h"

namespace platform {
namespace {

// A glyph that did not find room in the atlas this frame.
constexpr int kNotStored = -2;

// Local units per pixel of the size glyphs are rasterized at: a screen pixel's, unless the size was
// capped, so the glyphs are drawn larger than rasterized.
float UnitsPerPixel(int fontSize, float canvasScale, int pixelSize) {
    if (pixelSize == 0) return 1.0f;
    const float shownSize = static_cast<float>(fontSize) * canvasScale;
    // The half pixel allows for rounding: 20.4 shown at 20 is not capped. A size of 100 at scale 4
    // capped to 200 pixels would give 0.5 units per pixel instead of 0.25.
    if (shownSize > static_cast<float>(pixelSize) + 0.5f) return static_cast<float>(fontSize) / static_cast<float>(pixelSize);
    return 1.0f / canvasScale;
}

}  // namespace

int TextMesh::PixelSizeOf(int fontSize, float canvasScale) {
    const float size = static_cast<float>(fontSize) * canvasScale;
    // Written as a negation so that NaN is refused as well; anything below half a pixel would
    // round to 0.
    if (!(size >= 0.5f) || !std::isfinite(size)) return 0;
    return static_cast<int>(std::min(std::lround(size), static_cast<long>(Font::kMaxPixelSize)));
}

bool TextMesh::Update(const std::string& text, const TextSettings& settings) {
    const int pixelSize = PixelSizeOf(settings.fontSize, settings.canvasScale);
    const bool reshape = text != text_ || settings.font != font_ || pixelSize != pixelSize_;
    if (reshape) {
        text_ = text;
        font_ = settings.font;
        pixelSize_ = pixelSize;
        if (font_ && pixelSize_ > 0) {
            TextShaper::Shape(*font_, text_, pixelSize_, shaped_);
        } else {
            shaped_.Clear();
        }
        atlas_ = font_ && pixelSize_ > 0 && !shaped_.glyphs.empty() ? &font_->AtlasFor(pixelSize_) : nullptr;
        laidOut_ = false;
    }
    unitsPerPixel_ = UnitsPerPixel(settings.fontSize, settings.canvasScale, pixelSize_);
    // The box is divided into raster pixels, so a changed canvas scale can lay the text out again
    // even when the pixel size stays the same.
    const TextLayoutSettings layout{settings.size / unitsPerPixel_, settings.alignment, settings.lineSpacing, settings.horizontalOverflow,
                                    settings.verticalOverflow};
    if (!laidOut_ || layout != layoutSettings_) {
        layoutSettings_ = layout;
        layout_.Build(shaped_, layout);
        Place();
        laidOut_ = true;
    }
    return reshape;
}

void TextMesh::Place() {
    placed_.clear();
    // Newly placed glyphs have no cells yet, so the next ResolveGlyphs must look them up even if
    // the atlas has not changed.
    resolvedGeneration_.reset();
    for (const TextLine& line : layout_.Lines()) {
        int32_t pen = line.x * 64;
        for (size_t i = line.first; i < line.end; ++i) {
            const ShapedGlyph& glyph = shaped_.glyphs[i];
            if (!IsSpaceCharacter(shaped_.CodePointOf(i))) {
                // The pen stays in 26.6 and only the result is rounded, so errors do not add up:
                // advances of 666 put the third glyph at 21, where rounding each advance would
                // give 20. The y offset is subtracted because y runs down here.
                placed_.push_back({glyph.glyph, glyph.face, (pen + glyph.xOffset + 32) >> 6, line.baseline - ((glyph.yOffset + 32) >> 6)});
            }
            pen += glyph.advance;
        }
    }
}

void TextMesh::ResolveGlyphs(int64_t frame) {
    if (!atlas_) return;
    if (resolvedGeneration_ == atlas_->Generation()) {
        for (const PlacedGlyph& placed : placed_) {
            // No eviction has happened since, so the cells still hold these glyphs; touching them
            // keeps them from becoming the oldest.
            if (placed.cell >= 0) atlas_->Touch(placed.cell, frame);
        }
        return;
    }
    bool complete = true;
    for (PlacedGlyph& placed : placed_) {
        const std::optional<int> cell = font_->AcquireGlyph(*atlas_, placed.face, placed.glyph, pixelSize_, frame);
        placed.cell = cell.value_or(kNotStored);
        complete = complete && cell.has_value();
    }
    // Missing glyphs are tried again next time.
    resolvedGeneration_ = complete ? std::optional<uint64_t>(atlas_->Generation()) : std::nullopt;
}

// Taken from whole paragraphs, so it does not depend on the box, unlike the preferred height; an
// empty text gives 0.
float TextMesh::PreferredWidth() const {
    int32_t longest = 0;
    for (const ShapedParagraph& paragraph : shaped_.paragraphs) longest = std::max(longest, paragraph.width);
    return static_cast<float>(longest) / 64.0f * unitsPerPixel_;
}

float TextMesh::PreferredHeight() const { return layout_.FullHeight() * unitsPerPixel_; }

}  // namespace platform
