#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/math/Rect.h"
#include "platform/text/FontFace.h"

namespace platform {

// Where a glyph's pixels sit in an atlas texture (texels of their bottom-left corner and size), and
// where they sit on the glyph's origin: the top-left corner `left` pixels right of it and `top` above
// the baseline.
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The glyphs of one size band of a font in one texture, white with the glyphs' coverage as alpha, so
// a draw tinted by its vertex colours shows them in those colours. The texture is cut into equal
// cells, each with room for any glyph of the band (a bigger one is cut to it) and a transparent border
// that keeps filtering from reading a neighbour. A new glyph takes a new cell while fewer than
// `capacity` are taken, then the cell of the least recently used glyph that was not used in the
// current frame. Every eviction moves the generation on, so a text that kept cells looks its glyphs up
// again before it draws. The texture grows by doubling its rows, which keeps every cell in place.
class GlyphAtlas {
public:
    static constexpr int kMaxSide = 2048;
    // The cell of a glyph without pixels (a space): nothing to draw.
    static constexpr int kNoPixels = -1;

    // `cellSize`: the room for a glyph, in texels; the capacity is cut to what kMaxSide allows.
    GlyphAtlas(std::string name, int cellSize, int capacity);

    // The glyph's cell, noted as used in `frame`; nullopt when the atlas does not hold it.
    std::optional<int> Find(uint64_t key, int64_t frame);
    // Stores the glyph's coverage, noted as used in `frame`; nullopt, with one log line in the atlas's
    // life, when every cell holds a glyph used in this frame.
    std::optional<int> Insert(uint64_t key, const GlyphBitmap& bitmap, int64_t frame);
    void Touch(int cell, int64_t frame) { cells_[static_cast<size_t>(cell)].lastUse = frame; }

    const AtlasGlyph& Glyph(int cell) const { return cells_[static_cast<size_t>(cell)].glyph; }
    // The glyph's texture coordinates in the texture as it is now.
    Rect UvOf(int cell) const;
    const Texture2D& Texture() const { return *texture_; }
    uint64_t Generation() const { return generation_; }
    int Capacity() const { return capacity_; }
    // Lookups that found their glyph, and glyphs stored.
    uint64_t Hits() const { return hits_; }
    uint64_t Misses() const { return misses_; }

private:
    struct Cell {
        uint64_t key = 0;
        int64_t lastUse = 0;
        AtlasGlyph glyph;
    };

    // A new cell, or the least recently used one not used in `frame` (its glyph forgotten).
    std::optional<int> TakeCell(int64_t frame);
    int Rows() const { return texture_->Height() / stride_; }
    void Grow();
    // Clears the cell's old glyph and writes the new one, cut to the cell.
    void Write(Cell& cell, int index, const GlyphBitmap& bitmap);
    void Fill(const AtlasGlyph& area, const GlyphBitmap* bitmap);

    std::string name_;
    int cellSize_;
    int stride_;  // a cell with its border
    int columns_;
    int capacity_;
    std::unique_ptr<Texture2D> texture_;
    std::vector<Cell> cells_;                   // the cells taken, in the order they were
    std::unordered_map<uint64_t, int> cellOf_;  // glyph key -> cell, or kNoPixels
    uint64_t generation_ = 0;
    uint64_t hits_ = 0;
    uint64_t misses_ = 0;
    bool reportedFull_ = false;
};

}  // namespace platform
