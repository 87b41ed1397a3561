#pragma once

#include <string_view>

#include "platform/text/Font.h"
#include "platform/text/ShapedText.h"

namespace platform {

// Shapes texts with HarfBuzz: a text's well-formed UTF-8 (the rest is left out), cut into paragraphs
// at line feeds, each paragraph cut into runs of the face each character takes from the font's chain;
// characters no face has are left out. Texts run left to right, as every shipped language does.
class TextShaper {
public:
    TextShaper() = delete;

    // Replaces `out` with the text shaped at the pixel size (1..Font::kMaxPixelSize).
    static void Shape(Font& font, std::string_view text, int pixelSize, ShapedText& out);
};

}  // namespace platform
