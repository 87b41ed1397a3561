#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/FreeTypeLibrary.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace platform {

// A face's vertical metrics at a pixel size, in whole pixels: the ascent above the baseline, the
// descent below it, and the distance between the baselines of two lines.
struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
};

// A glyph's coverage, one byte per pixel, rows top to bottom `pitch` bytes apart; `left` and `top`
// place its top-left corner from the glyph's origin on the baseline (top upward). It points into the
// face's own buffer, valid until the face renders another glyph.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int pitch = 0;
    const uint8_t* rows = nullptr;
};

// One scalable face of a font file, read by FreeType and shaped by HarfBuzz through hb-ft. Texts are
// shaped unhinted at a pixel size (positions in 26.6 pixels) and rasterized with light hinting, which
// moves outlines only vertically, so the shaped advances hold for the drawn glyphs.
class FontFace {
public:
    // Null, with one log line naming the face, for bytes FreeType cannot read as a scalable face with
    // a Unicode character map.
    static std::unique_ptr<FontFace> Open(std::shared_ptr<FreeTypeLibrary> library, std::string name, std::string bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Name() const { return name_; }
    bool HasCharacter(char32_t character) const;

    // The pixel size (the em) the calls below use; cheap when it is the one in use.
    void SetPixelSize(int pixels);
    FaceMetrics Metrics() const;
    // HarfBuzz's font over this face, at the size in use.
    hb_font_t* ShapingFont() const { return font_; }
    // The glyph's coverage at the size in use; false when FreeType cannot render it.
    bool Rasterize(uint32_t glyph, GlyphBitmap& out);

private:
    FontFace(std::shared_ptr<FreeTypeLibrary> library, std::string name, std::string bytes)
        : library_(std::move(library)), name_(std::move(name)), bytes_(std::move(bytes)) {}

    std::shared_ptr<FreeTypeLibrary> library_;
    std::string name_;
    std::string bytes_;  // FreeType reads the face from them while it is open
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    int pixelSize_ = 0;
};

}  // namespace platform
