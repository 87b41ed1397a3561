/*
 * Turns UTF-8 text into positioned glyphs. The text is decoded into the output's code points,
 * which are cut at line feeds. A ParagraphShaper then walks each range, groups neighbouring code
 * points that take the same face and has HarfBuzz shape each group. Decoding must come first,
 * since paragraphs, runs and glyph clusters are all indices into those code points.
 */
#include "platform/text/TextShaper.h"

#include <hb.h>

#include <algorithm>

#include "platform/util/Utf8.h"

namespace platform {
namespace {

bool IsMark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The face a code point takes: none for a control character; a mark stays with its base's face.
int FaceOf(const Font& font, char32_t c, int previousFace) {
    if (IsControl(c)) return -1;
    // Keeping the mark in its base's run lets HarfBuzz place the two together; another face would
    // split them into separate shaping calls.
    if (previousFace >= 0 && IsMark(c) && font.Face(static_cast<size_t>(previousFace)).HasCharacter(c)) return previousFace;
    return font.FaceFor(c);
}

// A paragraph's code points [start, end) of the text's, shaped run by run.
class ParagraphShaper {
public:
    ParagraphShaper(Font& font, int pixelSize, ShapedText& out, size_t start, size_t end)
        : font_(font), pixelSize_(pixelSize), out_(out), start_(start), end_(end) {}

    void Shape() {
        ShapedParagraph paragraph{out_.glyphs.size(), 0, 0};
        int runFace = -1;
        size_t runStart = start_;
        for (size_t i = start_; i < end_; ++i) {
            const int face = FaceOf(font_, out_.codePoints[i], i > start_ ? runFace : -1);
            if (face == runFace) continue;
            // The run that ended at i is shaped before its face is replaced; a run of face -1
            // passes through here too and adds no glyphs.
            ShapeRun(runFace, runStart, i);
            runFace = face;
            runStart = i;
        }
        ShapeRun(runFace, runStart, end_);
        paragraph.end = out_.glyphs.size();
        paragraph.width = out_.Width(paragraph.first, paragraph.end);
        out_.paragraphs.push_back(paragraph);
    }

private:
    // The whole paragraph goes in as context, so shaping at the run's edges sees its neighbours.
    void ShapeRun(int face, size_t first, size_t end) {
        if (face < 0 || first == end) return;
        hb_buffer_t* buffer = font_.ShapingBuffer();
        hb_buffer_clear_contents(buffer);
        const auto* text = reinterpret_cast<const uint32_t*>(out_.codePoints.data() + start_);
        hb_buffer_add_utf32(buffer, text, static_cast<int>(end_ - start_), static_cast<unsigned>(first - start_),
                            static_cast<int>(end - first));
        // Set before the guess, which fills in only unset properties, so the direction stays left
        // to right.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        FontFace& fontFace = font_.Face(static_cast<size_t>(face));
        fontFace.SetPixelSize(pixelSize_);
        hb_shape(fontFace.ShapingFont(), buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, codepoint holds a glyph index. Clusters count from the paragraph's
            // start, so cluster 2 in a paragraph starting at 6 becomes 8 in the whole text.
            out_.glyphs.push_back({infos[i].codepoint, static_cast<uint16_t>(face), positions[i].x_advance, positions[i].x_offset,
                                   positions[i].y_offset, static_cast<uint32_t>(start_ + infos[i].cluster)});
        }
    }

    Font& font_;
    int pixelSize_;
    ShapedText& out_;
    size_t start_;
    size_t end_;
};

}  // namespace

void TextShaper::Shape(Font& font, std::string_view text, int pixelSize, ShapedText& out) {
    out.Clear();
    if (font.FaceCount() == 0) return;
    // Done before the empty check, so that an empty text still gets line metrics.
    font.Face(0).SetPixelSize(pixelSize);
    out.metrics = font.Face(0).Metrics();
    DecodeUtf8(text, out.codePoints);
    if (out.codePoints.empty()) return;
    ++font.Statistics().shapedTexts;
    for (size_t start = 0;;) {
        // With no line feed left, find gives npos and min turns it into the text's end. A trailing
        // line feed adds an empty paragraph: "a\n" gives [0, 1), then [2, 2).
        const size_t end = std::min(out.codePoints.find(U'\n', start), out.codePoints.size());
        ParagraphShaper(font, pixelSize, out, start, end).Shape();
        if (end == out.codePoints.size()) break;
        start = end + 1;
    }
}

}  // namespace platform
