/*
 * Opens a font held in memory and keeps one FreeType face behind two users: HarfBuzz, which shapes
 * through `font_`, and the metrics and bitmap calls. Both work at the face's current size, so
 * SetPixelSize comes before Metrics, shaping or Rasterize. The object owns the bytes and a share
 * of the library for as long as the face is open.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// 26.6 fixed point to whole pixels, rounding up (ascent, line height) or down.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::shared_ptr<FreeTypeLibrary> library, std::string name, std::string bytes) {
    if (!library) return nullptr;
    // The bytes move into the object before FreeType sees them, because the open face keeps
    // reading from that address.
    std::unique_ptr<FontFace> face(new FontFace(std::move(library), std::move(name), std::move(bytes)));
    const auto refuse = [&face](const std::string& why) {
        EngineLog::Error("Font: the face '" + face->name_ + "' " + why + "; it is left out");
        return nullptr;
    };
    FT_Face ftFace = nullptr;
    const auto* data = reinterpret_cast<const FT_Byte*>(face->bytes_.data());
    if (const FT_Error error = FT_New_Memory_Face(face->library_->Handle(), data, static_cast<FT_Long>(face->bytes_.size()), 0, &ftFace)) {
        return refuse("is not a font file FreeType can read (error " + std::to_string(error) + ")");
    }
    face->face_ = ftFace;
    if (!FT_IS_SCALABLE(ftFace)) return refuse("has no outlines to scale");
    if (FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE) != 0) return refuse("has no Unicode character map");
    face->font_ = hb_ft_font_create_referenced(ftFace);
    hb_ft_font_set_load_flags(face->font_, FT_LOAD_NO_HINTING);
    return face;
}

// Runs for half-opened faces too, hence the null checks. HarfBuzz's font holds a reference to the
// face and goes first; the bytes and library are members, so they outlive this body.
FontFace::~FontFace() {
    if (font_) hb_font_destroy(font_);
    if (face_) FT_Done_Face(face_);
}

bool FontFace::HasCharacter(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

void FontFace::SetPixelSize(int pixels) {
    if (pixels == pixelSize_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    // HarfBuzz keeps its own scale, which would stay at the previous size without this.
    hb_ft_font_changed(font_);
    pixelSize_ = pixels;
}

FaceMetrics FontFace::Metrics() const {
    const FT_Size_Metrics& metrics = face_->size->metrics;
    FaceMetrics out;
    out.ascent = CeilPixels(metrics.ascender);
    out.descent = CeilPixels(-metrics.descender);
    // The parts rounded up can exceed the rounded height: 650, 130 and 780 in 26.6 give 11, 3 and
    // 13, so the line height becomes 14.
    out.lineHeight = std::max(CeilPixels(metrics.height), out.ascent + out.descent);
    return out;
}

bool FontFace::Rasterize(uint32_t glyph, GlyphBitmap& out) {
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || slot->bitmap.pitch < 0) return false;
    out.width = static_cast<int>(slot->bitmap.width);
    out.height = static_cast<int>(slot->bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pitch = slot->bitmap.pitch;
    out.rows = slot->bitmap.buffer;
    return true;
}

}  // namespace platform
