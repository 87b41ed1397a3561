#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/text/ShapedText.h"
#include "platform/text/TextWrapModes.h"

namespace platform {

// The box a shaped text is laid out in, in pixels of its shaping size.
struct TextLayoutSettings {
    glm::vec2 box{0.0f};
    glm::vec2 alignment{0.0f};  // 0, 0.5 or 1 along each axis: left to right, top to bottom
    float lineSpacing = 1.0f;   // times the face's line height, between baselines
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    bool operator==(const TextLayoutSettings&) const = default;
};

// A line of a laid-out text: its glyphs, [first, end) of the shaped text's, and where it sits.
struct TextLine {
    size_t first = 0;
    size_t end = 0;
    int32_t width = 0;  // 26.6 pixels, without trailing spaces, which hang past the line's end
    int x = 0;          // the left edge, pixels right of the box's left
    int baseline = 0;   // pixels below the box's top
};

// Breaks a shaped text into lines and places them in a box. A paragraph wraps (with Wrap, in a box
// of some width) at the last place it may break before the glyph that would end past the box: after
// spaces, after a hyphen, and between the characters of Chinese and Japanese, except before closing
// and after opening punctuation. A word wider than the box breaks before the cluster that would
// cross it. The block of lines is aligned in the box, each line within its width; with Truncate,
// the lines that do not fit the box's height whole are left out.
class TextLayout {
public:
    void Build(const ShapedText& text, const TextLayoutSettings& settings);

    // The lines drawn, top to bottom.
    const std::vector<TextLine>& Lines() const { return lines_; }
    // The height of every line at the box's width, truncated or not, in pixels.
    float FullHeight() const { return fullHeight_; }

private:
    void BreakParagraph(const ShapedText& text, const ShapedParagraph& paragraph, int32_t maxWidth);
    void AddLine(const ShapedText& text, size_t first, size_t end);

    std::vector<TextLine> lines_;
    float fullHeight_ = 0.0f;
};

}  // namespace platform
