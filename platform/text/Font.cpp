/*
 * Builds fonts from chains of faces and hands out cached glyph cells. A pixel size picks a band,
 * the band picks an atlas, and AcquireGlyph looks the glyph up there and rasterizes it on a miss.
 * Faces that cannot be read or opened are dropped while loading, so a font may end up with none.
 */
#include "platform/text/Font.h"

#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// The largest pixel size of each band. A cell holds a glyph a quarter larger than the band's em.
constexpr std::array<int, 14> kSizeBands = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160, 192, Font::kMaxPixelSize};
constexpr float kCellPerEm = 1.25f;

// The exact pixel size is part of the key, so 17 and 20 px share the 20 band's atlas but not a
// cell. Face 1, size 20, glyph 5 gives 0x0001001400000005; the size must stay below 65536 to keep
// clear of the face bits.
uint64_t GlyphKey(int face, int pixelSize, uint32_t glyph) {
    return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
}

}  // namespace

std::shared_ptr<Font> Font::FromFaces(std::string name, std::vector<FaceFile> faces) {
    std::vector<std::unique_ptr<FontFace>> opened;
    const std::shared_ptr<FreeTypeLibrary> library = FreeTypeLibrary::Create();
    for (FaceFile& face : faces) {
        if (auto open = FontFace::Open(library, std::move(face.name), std::move(face.bytes))) opened.push_back(std::move(open));
    }
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(opened)));
}

std::shared_ptr<Font> Font::FromFiles(std::string name, const std::vector<std::filesystem::path>& files) {
    std::vector<FaceFile> faces;
    for (const std::filesystem::path& file : files) {
        std::optional<std::string> bytes = ReadWholeFile(file);
        if (!bytes) {
            EngineLog::Error("Font: the face file '" + file.string() + "' of '" + name + "' cannot be read; it is left out");
            continue;
        }
        faces.push_back({file.filename().string(), std::move(*bytes)});
    }
    return FromFaces(std::move(name), std::move(faces));
}

Font::Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces)
    : Asset(std::move(name)), faces_(std::move(faces)), buffer_(hb_buffer_create()) {}

Font::~Font() { hb_buffer_destroy(buffer_); }

// Indices count opened faces: if the second of three fails to open, the third answers as 1.
int Font::FaceFor(char32_t character) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->HasCharacter(character)) return static_cast<int>(i);
    }
    return -1;
}

// The search leaves out the last band, so a size above the others still lands on a valid element:
// 17 gives 20, 192 gives 192, 300 gives 256.
int Font::SizeBandOf(int pixelSize) { return *std::lower_bound(kSizeBands.begin(), kSizeBands.end() - 1, pixelSize); }

GlyphAtlas& Font::AtlasFor(int pixelSize) {
    const int band = SizeBandOf(pixelSize);
    std::unique_ptr<GlyphAtlas>& atlas = atlases_[band];
    if (!atlas) {
        // Band 20 gets cells of 25 pixels, band 256 cells of 320.
        const int cellSize = static_cast<int>(std::ceil(static_cast<float>(band) * kCellPerEm));
        atlas = std::make_unique<GlyphAtlas>(Name() + " up to " + std::to_string(band) + " px", cellSize, atlasCapacity_);
    }
    return *atlas;
}

std::optional<int> Font::AcquireGlyph(GlyphAtlas& atlas, int face, uint32_t glyph, int pixelSize, int64_t frame) {
    const uint64_t key = GlyphKey(face, pixelSize, glyph);
    if (const std::optional<int> cell = atlas.Find(key, frame)) return cell;
    FontFace& fontFace = *faces_[static_cast<size_t>(face)];
    // A face serves every pixel size, so its size is set again before each rasterization.
    fontFace.SetPixelSize(pixelSize);
    GlyphBitmap bitmap;
    if (!fontFace.Rasterize(glyph, bitmap)) bitmap = GlyphBitmap{};  // drawn as nothing, and not tried again
    return atlas.Insert(key, bitmap, frame);
}

void Font::SetAtlasCapacity(int glyphs) {
    if (glyphs < 1) {
        EngineLog::Error("Font.SetAtlasCapacity: '" + Name() + "' needs room for at least one glyph, not " + std::to_string(glyphs) +
                         "; ignored");
        return;
    }
    atlasCapacity_ = glyphs;
}

}  // namespace platform
