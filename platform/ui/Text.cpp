#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {
namespace {

// The longest line's length in code points, and the line count (0 for no text).
void Measure(const std::string& text, size_t& longestLine, size_t& lines) {
    longestLine = 0;
    lines = text.empty() ? 0 : 1;
    size_t current = 0;
    for (const char c : text) {
        if (c == '\n') {
            longestLine = std::max(longestLine, current);
            current = 0;
            ++lines;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;
        }
    }
    longestLine = std::max(longestLine, current);
}

}  // namespace

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    SetLayoutDirty();
}

float Text::PreferredWidth() const {
    size_t longest = 0;
    size_t lines = 0;
    Measure(text, longest, lines);
    return static_cast<float>(longest) * static_cast<float>(std::max(fontSize, 0)) * kCharacterWidth;
}

float Text::PreferredHeight() const {
    size_t longest = 0;
    size_t lines = 0;
    Measure(text, longest, lines);
    return static_cast<float>(lines) * static_cast<float>(std::max(fontSize, 0)) * lineSpacing;
}

void Text::PopulateMesh(std::vector<UIVertex>& /*vertices*/) const {}

}  // namespace platform
