#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace platform {
namespace {

// A 64th of a pixel's slack, so a box made as wide or as high as its text (through float units)
// keeps every line.
constexpr int32_t kWidthSlack = 1;
constexpr float kHeightSlack = 1.0f / 64.0f;

constexpr std::u32string_view kNoBreakBefore =
    U"!),.:;?]}、。，．・：；？！）」』】〕〉》〙〗｝］ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view kNoBreakAfter = U"([{（「『【〔〈《〘〖｛［";

// Scripts written without spaces, whose lines may break between any two characters.
bool BreaksBetweenCharacters(char32_t c) {
    return (c >= 0x2E80 && c <= 0x312F) || (c >= 0x3190 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpaceCharacter(after)) return false;
    if (IsSpaceCharacter(before)) return true;
    if (kNoBreakBefore.find(after) != std::u32string_view::npos || kNoBreakAfter.find(before) != std::u32string_view::npos) return false;
    return before == U'-' || BreaksBetweenCharacters(before) || BreaksBetweenCharacters(after);
}

bool MayBreakBefore(const ShapedText& text, size_t glyph) {
    if (text.glyphs[glyph].cluster == text.glyphs[glyph - 1].cluster) return false;
    return MayBreakBetween(text.CodePointOf(glyph - 1), text.CodePointOf(glyph));
}

// The first glyph of the cluster `glyph` belongs to, no further back than `first`.
size_t ClusterStart(const ShapedText& text, size_t glyph, size_t first) {
    while (glyph > first && text.glyphs[glyph - 1].cluster == text.glyphs[glyph].cluster) --glyph;
    return glyph;
}

float LinesHeight(const FaceMetrics& metrics, float lineSpacing, size_t lines) {
    if (lines == 0) return 0.0f;
    return static_cast<float>(metrics.lineHeight) + static_cast<float>(lines - 1) * static_cast<float>(metrics.lineHeight) * lineSpacing;
}

}  // namespace

void TextLayout::Build(const ShapedText& text, const TextLayoutSettings& settings) {
    lines_.clear();
    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap && settings.box.x > 0.0f;
    const int32_t maxWidth =
        wraps ? static_cast<int32_t>(std::lround(settings.box.x * 64.0f)) + kWidthSlack : std::numeric_limits<int32_t>::max();
    for (const ShapedParagraph& paragraph : text.paragraphs) BreakParagraph(text, paragraph, maxWidth);

    fullHeight_ = LinesHeight(text.metrics, settings.lineSpacing, lines_.size());
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        while (!lines_.empty() && LinesHeight(text.metrics, settings.lineSpacing, lines_.size()) > settings.box.y + kHeightSlack) {
            lines_.pop_back();
        }
    }
    const FaceMetrics& metrics = text.metrics;
    const float pitch = static_cast<float>(metrics.lineHeight) * settings.lineSpacing;
    const float top = (settings.box.y - LinesHeight(metrics, settings.lineSpacing, lines_.size())) * settings.alignment.y;
    // The line's gap above its ascent is half of what its height leaves over.
    const float firstBaseline =
        top + static_cast<float>(metrics.lineHeight - metrics.ascent - metrics.descent) * 0.5f + static_cast<float>(metrics.ascent);
    for (size_t i = 0; i < lines_.size(); ++i) {
        TextLine& line = lines_[i];
        line.x = static_cast<int>(std::lround((settings.box.x - static_cast<float>(line.width) / 64.0f) * settings.alignment.x));
        line.baseline = static_cast<int>(std::lround(firstBaseline + static_cast<float>(i) * pitch));
    }
}

void TextLayout::BreakParagraph(const ShapedText& text, const ShapedParagraph& paragraph, int32_t maxWidth) {
    size_t lineStart = paragraph.first;
    size_t lastBreak = lineStart;  // lineStart: no place to break yet
    int32_t width = 0;             // of the glyphs [lineStart, i]
    for (size_t i = paragraph.first; i < paragraph.end; ++i) {
        if (i > lineStart && MayBreakBefore(text, i)) lastBreak = i;
        width += text.glyphs[i].advance;
        if (width <= maxWidth || IsSpaceCharacter(text.CodePointOf(i))) continue;
        const size_t breakAt = lastBreak > lineStart ? lastBreak : ClusterStart(text, i, lineStart);
        if (breakAt == lineStart) continue;  // one cluster wider than the box keeps its line
        AddLine(text, lineStart, breakAt);
        // The next line is measured again from its start, where it may need to break once more.
        lineStart = lastBreak = breakAt;
        width = 0;
        i = breakAt - 1;
    }
    AddLine(text, lineStart, paragraph.end);
}

void TextLayout::AddLine(const ShapedText& text, size_t first, size_t end) { lines_.push_back({first, end, text.Width(first, end), 0, 0}); }

}  // namespace platform
