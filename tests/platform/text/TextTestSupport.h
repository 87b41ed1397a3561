#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/FontSystem.h"
#include "platform/ui/Text.h"
#include "ui/UiTestSupport.h"

namespace platform::testing {

inline const std::string kComicNeueBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
inline const std::string kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const std::string kDroidSansFallback = "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf";

// The library's text font: Comic Neue Bold, then DejaVu Sans Bold, then the CJK fallback.
inline std::shared_ptr<Font> TextFont() { return Font::FromFiles("Text", {kComicNeueBold, kDejaVuSansBold, kDroidSansFallback}); }

// A face opened by FreeType and HarfBuzz themselves, at a pixel size, for the metrics the engine's
// shaping must agree with.
class ReferenceFace {
public:
    ReferenceFace(const std::string& file, int pixelSize) {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, file.c_str(), 0, &face_);
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
        font_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(font_, FT_LOAD_NO_HINTING);
    }
    ~ReferenceFace() {
        hb_font_destroy(font_);
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    // The sum of the shaped advances of a UTF-8 text, in pixels.
    float ShapedAdvance(const std::string& text) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        int advance = 0;
        for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance;
        hb_buffer_destroy(buffer);
        return static_cast<float>(advance) / 64.0f;
    }
    // FreeType's own coverage of a character's glyph, rows top to bottom, as the engine rasterizes it.
    std::vector<std::vector<uint8_t>> Coverage(char32_t character) const {
        FT_Load_Char(face_, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        std::vector<std::vector<uint8_t>> rows(bitmap.rows);
        for (unsigned y = 0; y < bitmap.rows; ++y)
            rows[y].assign(bitmap.buffer + y * bitmap.pitch, bitmap.buffer + y * bitmap.pitch + bitmap.width);
        return rows;
    }
    // The distance between baselines in whole pixels (rounded up), as FreeType's size metrics give it.
    float LineHeight() const {
        const FT_Size_Metrics& metrics = face_->size->metrics;
        const auto pixels = [](FT_Pos value) { return static_cast<float>((value + 63) >> 6); };
        return std::max(pixels(metrics.height), pixels(metrics.ascender) + pixels(-metrics.descender));
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

// A UI test whose engine draws texts with the library's text font by default.
class TextTest : public UiTest {
protected:
    TextTest() { engine().Fonts().SetDefaultFont(font); }

    // A text of the given size on the object of a new rectangle under `parent`.
    static Text& MakeText(RectTransform& parent, const std::string& name, const std::string& value, int fontSize,
                          glm::vec2 size = {200.0f, 100.0f}) {
        Text& text = MakeRect(parent, name, size).GetGameObject().AddComponent<Text>();
        text.fontSize = fontSize;
        text.text = value;
        return text;
    }

    std::shared_ptr<Font> font = TextFont();
};

}  // namespace platform::testing
