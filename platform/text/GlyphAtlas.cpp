/*
 * Packs glyph bitmaps into a grid of equal cells in one texture and reuses the cells once they run
 * out. A caller tries Find first and calls Insert on a miss; Insert takes a cell, growing the
 * texture or evicting a glyph as needed, then writes the pixels. Cell indices follow the order of
 * taking and fix a glyph's place in the grid, so `cells_` is never shortened. The frame numbers
 * passed in decide which glyphs may be evicted.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

constexpr int kFirstRows = 4;
constexpr int kMaxColumns = 16;
constexpr uint8_t kWhite = 255;

// White texels whose alpha is 0: filtering at a glyph's edge then blends coverage, never colour.
std::vector<uint8_t> ClearTexels(size_t count) {
    std::vector<uint8_t> texels(count * 4, kWhite);
    for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 0;
    return texels;
}

// A clear texture whose bottom rows are `bottom`'s texels.
std::unique_ptr<Texture2D> MakeTexture(const std::string& name, int width, int height, const std::vector<uint8_t>& bottom = {}) {
    auto texture = std::make_unique<Texture2D>(name, width, height);
    std::vector<uint8_t> texels = ClearTexels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The texels line up only because both textures have the same width; the old one must not have
    // more rows.
    std::copy(bottom.begin(), bottom.end(), texels.begin());
    texture->LoadRawTextureData(texels);
    return texture;
}

}  // namespace

// The side limit less 2 leaves room for the border, so at least one cell fits. A cell size of 200
// gives a stride of 202 and 10 cells per side: a capacity of 300 becomes 10 columns, 10 rows and
// 100 cells, with 4 rows allocated at first.
GlyphAtlas::GlyphAtlas(std::string name, int cellSize, int capacity)
    : name_(std::move(name)), cellSize_(std::clamp(cellSize, 1, kMaxSide - 2)), stride_(cellSize_ + 2) {
    const int perSide = kMaxSide / stride_;
    columns_ = std::clamp(capacity, 1, std::min(kMaxColumns, perSide));
    const int rows = std::clamp((capacity + columns_ - 1) / columns_, 1, perSide);
    capacity_ = std::clamp(capacity, 1, columns_ * rows);
    texture_ = MakeTexture(name_, columns_ * stride_, std::min(rows, kFirstRows) * stride_);
}

std::optional<int> GlyphAtlas::Find(uint64_t key, int64_t frame) {
    const auto found = cellOf_.find(key);
    if (found == cellOf_.end()) return std::nullopt;
    ++hits_;
    if (found->second != kNoPixels) Touch(found->second, frame);
    return found->second;
}

std::optional<int> GlyphAtlas::Insert(uint64_t key, const GlyphBitmap& bitmap, int64_t frame) {
    assert(!cellOf_.contains(key) && "a glyph is stored once");
    ++misses_;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        // A glyph without pixels is remembered but takes no cell, so it does not count towards the
        // capacity and is not evicted.
        cellOf_.emplace(key, kNoPixels);
        return kNoPixels;
    }
    const std::optional<int> index = TakeCell(frame);
    if (!index) {
        if (!reportedFull_) {
            EngineLog::Warning("Font: the glyph atlas '" + name_ + "' is full of glyphs drawn in this frame; the others are not drawn");
            reportedFull_ = true;
        }
        return std::nullopt;
    }
    Cell& cell = cells_[static_cast<size_t>(*index)];
    cell.key = key;
    cell.lastUse = frame;
    Write(cell, *index, bitmap);
    cellOf_.emplace(key, *index);
    return index;
}

// Worked out from the present texture size, since growing changes the height and so the
// coordinates of glyphs already stored. The cell must be a real index, not kNoPixels.
Rect GlyphAtlas::UvOf(int cell) const {
    const AtlasGlyph& glyph = Glyph(cell);
    const auto width = static_cast<float>(texture_->Width());
    const auto height = static_cast<float>(texture_->Height());
    return Rect(static_cast<float>(glyph.x) / width, static_cast<float>(glyph.y) / height, static_cast<float>(glyph.width) / width,
                static_cast<float>(glyph.height) / height);
}

std::optional<int> GlyphAtlas::TakeCell(int64_t frame) {
    if (cells_.size() < static_cast<size_t>(capacity_)) {
        if (cells_.size() == static_cast<size_t>(Rows() * columns_)) Grow();
        cells_.emplace_back();
        return static_cast<int>(cells_.size() - 1);
    }
    const auto oldest = std::min_element(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.lastUse < b.lastUse; });
    // If even the oldest glyph was used in this frame, all of them were, and taking a cell would
    // spoil one about to be drawn.
    if (oldest->lastUse >= frame) return std::nullopt;
    cellOf_.erase(oldest->key);
    ++generation_;
    return static_cast<int>(oldest - cells_.begin());
}

// The old texels are the bottom rows of the new texture, as rows run bottom to top.
void GlyphAtlas::Grow() {
    // Doubling stops at the rows the capacity needs: for 7 rows the texture goes from 4 to 7, not
    // 8.
    const int rows = std::min(Rows() * 2, (capacity_ + columns_ - 1) / columns_);
    texture_ = MakeTexture(name_, texture_->Width(), rows * stride_, texture_->Pixels());
}

void GlyphAtlas::Write(Cell& cell, int index, const GlyphBitmap& bitmap) {
    // Must run while `cell.glyph` still holds the old area, or a smaller new glyph would leave
    // remains of the old one around it. In a new cell the area is empty and nothing is written.
    Fill(cell.glyph, nullptr);
    const int column = index % columns_;
    const int row = index / columns_;
    AtlasGlyph& glyph = cell.glyph;
    glyph.width = std::min(bitmap.width, cellSize_);
    glyph.height = std::min(bitmap.height, cellSize_);
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.x = column * stride_ + 1;
    // Glyphs sit at the top of their cell, inside the border. With 30-texel cells in 16 columns,
    // index 17 and height 12 give x 33 and y 51, so the glyph fills rows 51 to 62 of a cell
    // spanning 32 to 63.
    glyph.y = row * stride_ + 1 + cellSize_ - glyph.height;
    Fill(glyph, &bitmap);
}

// The area's texels: the bitmap's coverage (its top row at the area's top), or clear without one.
void GlyphAtlas::Fill(const AtlasGlyph& area, const GlyphBitmap* bitmap) {
    for (int row = 0; row < area.height; ++row) {
        const int y = area.y + area.height - 1 - row;
        for (int column = 0; column < area.width; ++column) {
            const uint8_t coverage = bitmap ? bitmap->rows[static_cast<ptrdiff_t>(row) * bitmap->pitch + column] : 0;
            texture_->SetPixel(area.x + column, y, Color(1.0f, 1.0f, 1.0f, static_cast<float>(coverage) / 255.0f));
        }
    }
}

}  // namespace platform
