#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"

struct hb_buffer_t;

namespace platform {

// What a font did since it was made, for measurements.
struct FontStatistics {
    uint64_t shapedTexts = 0;
};

// A font asset: a chain of faces, each character shown by the first face that has it (a combining
// mark by its base's face when that face has the mark), so one font can show every script its
// faces cover. Glyphs are cached by size band, each band in a GlyphAtlas of its own, so texts of
// nearby sizes share a texture and no glyph is rasterized twice while it stays in its atlas. Used
// on the main thread only.
class Font : public Asset {
public:
    // A face's file name (for messages) and its bytes.
    struct FaceFile {
        std::string name;
        std::string bytes;
    };

    // Pixel sizes above this are rasterized at it and drawn scaled.
    static constexpr int kMaxPixelSize = 256;
    static constexpr int kDefaultAtlasCapacity = 512;

    // A face that does not open is logged and left out; a font left with no face draws nothing.
    static std::shared_ptr<Font> FromFaces(std::string name, std::vector<FaceFile> faces);
    // The same from files; one that cannot be read is logged and left out.
    static std::shared_ptr<Font> FromFiles(std::string name, const std::vector<std::filesystem::path>& files);
    ~Font() override;

    size_t FaceCount() const { return faces_.size(); }
    FontFace& Face(size_t index) const { return *faces_[index]; }
    // The first face that has the character; -1 when none has it.
    int FaceFor(char32_t character) const;

    // The largest size of the band a pixel size falls in.
    static int SizeBandOf(int pixelSize);
    // The atlas of the pixel size's band, made when first asked for.
    GlyphAtlas& AtlasFor(int pixelSize);
    // The glyph's cell in AtlasFor(pixelSize), rasterized when missing; nullopt when it cannot be
    // stored.
    std::optional<int> AcquireGlyph(GlyphAtlas& atlas, int face, uint32_t glyph, int pixelSize, int64_t frame);
    // The glyphs each atlas made after this call holds before it evicts.
    void SetAtlasCapacity(int glyphs);

    // A buffer shaping reuses.
    hb_buffer_t* ShapingBuffer() const { return buffer_; }
    FontStatistics& Statistics() { return statistics_; }

private:
    Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces);

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;  // by size band
    int atlasCapacity_ = kDefaultAtlasCapacity;
    hb_buffer_t* buffer_;
    FontStatistics statistics_;
};

}  // namespace platform
