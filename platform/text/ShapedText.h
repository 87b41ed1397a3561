#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/FontFace.h"

namespace platform {

// White space, which hangs past the end of a line instead of taking room in it.
inline bool IsSpaceCharacter(char32_t c) { return c == U' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

// One glyph of a shaped text. Positions are 26.6 pixels at the size it was shaped at.
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint16_t face = 0;  // in the font's chain
    int32_t advance = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    uint32_t cluster = 0;  // the index of its cluster's first code point in the text
};

// A paragraph (the text between line feeds): its glyphs, [first, end) of the text's, and its width.
struct ShapedParagraph {
    size_t first = 0;
    size_t end = 0;
    int32_t width = 0;  // 26.6 pixels, without its trailing spaces
};

// A text shaped with a font at one pixel size, in logical order, left to right.
struct ShapedText {
    std::u32string codePoints;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedParagraph> paragraphs;  // none for an empty text
    FaceMetrics metrics;                      // of the font's first face

    char32_t CodePointOf(size_t glyph) const { return codePoints[glyphs[glyph].cluster]; }
    // The advance of the glyphs [first, end) without the spaces at their end, in 26.6 pixels.
    int32_t Width(size_t first, size_t end) const {
        while (end > first && IsSpaceCharacter(CodePointOf(end - 1))) --end;
        int32_t width = 0;
        for (size_t i = first; i < end; ++i) width += glyphs[i].advance;
        return width;
    }

    void Clear() {
        codePoints.clear();
        glyphs.clear();
        paragraphs.clear();
        metrics = {};
    }
};

}  // namespace platform
