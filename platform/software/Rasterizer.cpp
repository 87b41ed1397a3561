/*
 * Queues draws and clears for any number of targets, then carries them out together in Flush,
 * spread over worker threads. Flush runs three phases, each needing the one before: vertices are
 * made and placed on the screen, batches of triangles are set up and sorted into the tiles they
 * touch, and tiles are drawn. A tile belongs to one worker and walks the batches in submission
 * order, so the picture does not depend on the thread count. A depth clear of a whole target is
 * held back as a debt of its slot and becomes a command once something needs the stored depth.
 * Flush ends by forgetting the queue, and with it the vertex handles given out.
 */
#include "platform/software/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <thread>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/VectorLevel.h"
#include "platform/software/TriangleClipper.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

constexpr const char* kDrawCaller = "Rasterizer.DrawTriangles";
// How many triangles ahead the set-up fetches vertices.
constexpr uint32_t kPrefetchTriangles = 16;
// Vertices made and then placed at a time (some 40 KB of them).
constexpr uint32_t kPlacedTogether = 512;
// How many items ahead a tile fetches the triangles of its bins.
constexpr uint32_t kPrefetchItems = 8;
// Vertices queued beyond this before a Flush are refused with a log line.
constexpr size_t kMaxQueuedVertices = size_t{1} << 23;

// Zero asks for the hardware's count, and a count out of range is treated as zero after a warning.
int ThreadsFor(int requested) {
    if (requested < 0 || requested > Rasterizer::kMaxThreads) {
        EngineLog::Warning("Rasterizer: " + std::to_string(requested) + " threads is outside 0.." +
                           std::to_string(Rasterizer::kMaxThreads) + "; using the hardware's count");
        requested = 0;
    }
    if (requested > 0) return requested;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, Rasterizer::kMaxThreads);
}

std::string Triangles(size_t count) { return std::to_string(count) + (count == 1 ? " triangle" : " triangles"); }

// Edges may coincide, so a rectangle covers itself; a repeated clear of the same area therefore
// replaces the earlier one.
bool Covers(const PixelRect& outer, const PixelRect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

template <class T>
void GrowTo(std::vector<T>& buffer, size_t size) {
    // The vector's size is only the room made so far and does not shrink; how much of it is in use
    // is counted separately, as in vertexCount_ or indexCount_. Growing may move the elements, so
    // pointers and iterators have to be taken afterwards.
    if (buffer.size() < size) buffer.resize(std::max(size, buffer.size() * 2));
}

// Room for `size` elements, doubling: a buffer refilled each frame to a varying size stops allocating
// once it has held the largest (resize alone grows it to exactly the size asked).
template <class T>
void ReserveFor(std::vector<T>& buffer, size_t size) {
    if (buffer.capacity() < size) buffer.reserve(std::max(size, buffer.capacity() * 2));
}

// The clears met in a tile since its last draw, made just before the next draw: a clear that a later
// one of the same buffer covers is left out (a frame's clear followed by its camera's).
class PendingClears {
public:
    struct Clear {
        bool depth = false;
        PixelRect rect;
        // Points at the bytes inside the queued command, which stays in place until the Reset at
        // the end of Flush.
        const uint8_t* color = nullptr;
        float depthValue = 1.0f;
    };

    void Add(const Clear& clear, FrameTarget& target) {
        // Squeezes the survivors together in their old order. With a colour clear of the whole
        // tile and a depth clear waiting, another whole colour clear removes the first, keeps the
        // depth clear and goes in behind it.
        int kept = 0;
        for (int i = 0; i < count_; ++i) {
            if (clears_[i].depth != clear.depth || !Covers(clear.rect, clears_[i].rect)) clears_[kept++] = clears_[i];
        }
        count_ = kept;
        if (count_ == kMax) Make(target);
        clears_[count_++] = clear;
    }

    // Whether any of them filled depth.
    bool Make(FrameTarget& target) {
        bool depth = false;
        // Made in the order they were queued, so where two clears partly overlap the later one
        // wins.
        for (int i = 0; i < count_; ++i) {
            const Clear& clear = clears_[i];
            if (clear.depth) {
                target.FillDepth(clear.rect, clear.depthValue);
                depth = true;
            } else {
                target.FillColor(clear.rect, clear.color);
            }
        }
        count_ = 0;
        return depth;
    }

private:
    static constexpr int kMax = 8;
    Clear clears_[kMax];
    int count_ = 0;
};

// The farthest stored depth of each 8 x 8 block of a tile, found when first asked for after the
// block's depths changed: a triangle nearest beyond all of those under it is hidden. Within a draw the
// bounds are found again only after a fill: a draw tested against them only brings depths nearer, which
// leaves each bound valid if loose, and a draw that is not tested writes as it likes. The blocks a draw
// wrote are found again when the tile's next draw begins (Tighten).
class TileDepthBounds {
public:
    TileDepthBounds(const float* depth, int width, const PixelRect& tile) : depth_(depth), width_(width), tile_(tile) {}

    // After the draw under way wrote depths inside `rect` (or left them waiting to be written).
    void Wrote(const PixelRect& rect) { written_ |= Blocks(rect); }
    // After a fill of depth.
    void FilledAll() { stale_ = ~uint64_t{0}; }
    // Before a draw's first triangle, once the pixels of the draw before are written.
    void Tighten() {
        // The caller must have flushed the waiting spans first; otherwise a bound could be read
        // from the depths before they are written, and would then be kept as current.
        stale_ |= written_;
        written_ = 0;
    }

    // Whether every stored depth inside `rect` (within the tile) is below `nearest`.
    bool Hidden(const PixelRect& rect, float nearest) {
        // Visits the set bits from the lowest up, clearing one per round, and stops at the first
        // block that may show the triangle. Equal depths do not count as hidden, and neither does
        // a NaN nearest, since the comparison is negated. A rect without pixels in the tile names
        // no block and counts as hidden.
        for (uint64_t blocks = Blocks(rect); blocks != 0; blocks &= blocks - 1) {
            if (!(nearest > Farthest(std::countr_zero(blocks)))) return false;
        }
        return true;
    }

private:
    static constexpr int kBlock = 8;
    static constexpr int kBlocksX = Rasterizer::kTileSize / kBlock;
    static_assert(kBlocksX == 8 && kBlocksX * kBlocksX == 64, "a byte of bits per row of blocks");

    // A bit for each block rect touches, row by row, eight to a row.
    uint64_t Blocks(const PixelRect& rect) const {
        // Cutting to the tile first keeps the unsigned offsets below from wrapping and the block
        // numbers within 0..7.
        const PixelRect inside = rect.Intersect(tile_);
        if (inside.Empty()) return 0;
        const unsigned column0 = static_cast<unsigned>(inside.x0 - tile_.x0) / kBlock;
        const unsigned column1 = static_cast<unsigned>(inside.x1 - 1 - tile_.x0) / kBlock;
        const unsigned row0 = static_cast<unsigned>(inside.y0 - tile_.y0) / kBlock;
        const unsigned row1 = static_cast<unsigned>(inside.y1 - 1 - tile_.y0) / kBlock;
        // Bits column0 to column1 of one byte: columns 1 to 3 give (2 << 3) - (1 << 1) = 14,
        // binary 1110. Columns 0 to 7 give 256 - 1 = 255, still a single byte.
        const uint64_t columns = (uint64_t{2} << column1) - (uint64_t{1} << column0);
        // Whole bytes for row0 to row1: rows 1 to 2 shift all ones right by 8 * (7 - 2 + 1) = 48,
        // leaving 16 bits, then left by 8 to bits 8..23. The right shift is at most 56, so it
        // stays below the width of the type.
        const uint64_t rows = (~uint64_t{0} >> (8 * (7 - row1 + row0))) << (8 * row0);
        // The multiplication repeats the column byte in each of the eight rows without carries,
        // and the mask keeps the rows touched.
        return columns * 0x0101010101010101u & rows;
    }

    // Found on demand, so blocks that no tested triangle reaches cost nothing.
    float Farthest(int block) {
        const uint64_t bit = uint64_t{1} << block;
        if ((stale_ & bit) != 0) {
            const int x0 = tile_.x0 + (block % kBlocksX) * kBlock;
            const int y0 = tile_.y0 + (block / kBlocksX) * kBlock;
            const int x1 = std::min(x0 + kBlock, tile_.x1);
            const int y1 = std::min(y0 + kBlock, tile_.y1);
            // The row version reads eight columns at once, so it needs the full width; a block cut
            // short at the bottom is still fine, as it takes any number of rows.
            farthest_[block] = x1 - x0 == kBlock ? FarthestOfRows(x0, y0, y1) : FarthestOfPixels(x0, y0, x1, y1);
            stale_ &= ~bit;
        }
        return farthest_[block];
    }

    // Over whole rows of a block, four columns at a time.
    float FarthestOfRows(int x0, int y0, int y1) const {
        using Float4 = float __attribute__((vector_size(16)));
        constexpr float kLow = -std::numeric_limits<float>::infinity();
        Float4 left = {kLow, kLow, kLow, kLow};
        Float4 right = left;
        for (int y = y0; y < y1; ++y) {
            Float4 row[2];
            // memcpy because a row of the depth buffer need not be aligned to 16 bytes.
            std::memcpy(row, depth_ + static_cast<size_t>(y) * static_cast<size_t>(width_) + x0, sizeof(row));
            // Lane by lane, the larger of the two. A NaN depth compares false and leaves the
            // running value, just as std::max does in FarthestOfPixels.
            left = left < row[0] ? row[0] : left;
            right = right < row[1] ? row[1] : right;
        }
        const Float4 columns = left < right ? right : left;
        return std::max({columns[0], columns[1], columns[2], columns[3]});
    }

    // Pixel by pixel, for a block cut by the target's edge.
    float FarthestOfPixels(int x0, int y0, int x1, int y1) const {
        float farthest = -std::numeric_limits<float>::infinity();
        for (int y = y0; y < y1; ++y) {
            const float* row = depth_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
            for (int x = x0; x < x1; ++x) farthest = std::max(farthest, row[x]);
        }
        return farthest;
    }

    const float* depth_;
    int width_;
    PixelRect tile_;
    // All blocks start stale, so no entry of farthest_ is read before it has been computed; that
    // array is deliberately left without initial values.
    uint64_t stale_ = ~uint64_t{0};
    uint64_t written_ = 0;
    float farthest_[kBlocksX * kBlocksX];
};

// Copies count indices and returns the highest (0 for none): one pass that vectorizes, built for the
// active vector level (the baseline has no unsigned vector max).
[[gnu::always_inline]] inline uint32_t CopyIndicesAt(const uint32_t* from, size_t count, uint32_t* to) {
    uint32_t highest = 0;
    for (size_t i = 0; i < count; ++i) {
        to[i] = from[i];
        highest = std::max(highest, from[i]);
    }
    return highest;
}

// The always_inline body is compiled into this function with AVX2 enabled, so it may be called
// only after UseAvx2() has said yes, as CopyIndices does.
[[gnu::target("avx2")]] uint32_t CopyIndicesAvx2(const uint32_t* from, size_t count, uint32_t* to) {
    return CopyIndicesAt(from, count, to);
}

uint32_t CopyIndicesBaseline(const uint32_t* from, size_t count, uint32_t* to) { return CopyIndicesAt(from, count, to); }

uint32_t CopyIndices(const uint32_t* from, size_t count, uint32_t* to) {
    return UseAvx2() ? CopyIndicesAvx2(from, count, to) : CopyIndicesBaseline(from, count, to);
}

// Gives a member function the plain shape TileWorkers calls: a function pointer and a void pointer
// for the object. The method is a template argument, so nothing is stored or allocated for it. The
// pointer handed along must really be a Self, since the cast is unchecked.
template <class Self, void (Self::*Method)(int)>
void Job(void* self, int index) {
    (static_cast<Self*>(self)->*Method)(index);
}

template <class Self, void (Self::*Method)()>
void Step(void* self) {
    (static_cast<Self*>(self)->*Method)();
}

}  // namespace

Rasterizer::Rasterizer(int threadCount) : workers_(ThreadsFor(threadCount)) {}

// Finds the target's slot or opens one, by a linear search over the targets used since the last
// Flush. A new slot takes over any depth fill the target still owes, so from here until Flush the
// debt is kept in the slot.
int Rasterizer::SlotOf(FrameTarget& target) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].target == &target) return static_cast<int>(i);
    }
    TargetSlot slot;
    // The target is kept by address and used again in Flush, so it has to live until then.
    slot.target = &target;
    // The size at the first use; clips and tiles rely on it, and PrepareSlots compares it with the
    // size at Flush.
    slot.width = target.Width();
    slot.height = target.Height();
    slot.owedDepth = target.TakeOwedDepthFill();
    slots_.push_back(slot);
    return static_cast<int>(slots_.size()) - 1;
}

uint32_t Rasterizer::NewBlock(size_t count, VertexFunction function, const void* source) {
    // Compared by subtraction so that a huge count cannot overflow a sum; vertexCount_ does not
    // exceed the maximum. What passes also fits the 32-bit fields below.
    if (count > kMaxQueuedVertices - vertexCount_) {
        EngineLog::Error("Rasterizer.AddVertices: more than " + std::to_string(kMaxQueuedVertices) +
                         " vertices queued before a Flush; these are refused");
        return UINT32_MAX;
    }
    // Blocks lie one after another in both vertices_ and placed_, with the same offsets, so
    // block.first locates a vertex in either array.
    VertexBlock block;
    block.first = vertexCount_;
    block.count = static_cast<uint32_t>(count);
    block.function = function;
    block.source = source;
    vertexCount_ += block.count;
    GrowTo(vertices_, vertexCount_);
    GrowTo(placed_, vertexCount_);
    blocks_.push_back(block);
    return static_cast<uint32_t>(blocks_.size()) - 1;
}

Rasterizer::Vertices Rasterizer::AddVertices(std::span<const RasterVertex> vertices) {
    const uint32_t block = NewBlock(vertices.size(), nullptr, nullptr);
    // Copied at once, so the caller may reuse its array after this call. A refused block yields
    // the handle UINT32_MAX, which QueueTriangles turns away because it is past the end of
    // blocks_.
    if (block != UINT32_MAX) std::copy(vertices.begin(), vertices.end(), vertices_.begin() + blocks_[block].first);
    return {block};
}

// Nothing is computed here: the function runs during Flush, so source must stay valid until then.
// Workers may call it at the same time for different ranges of the block, and it runs again for
// each copy BlockFor makes.
Rasterizer::Vertices Rasterizer::AddVertices(size_t count, VertexFunction function, const void* source) {
    if (function == nullptr) {
        EngineLog::Error("Rasterizer.AddVertices: no vertex function; the vertices are refused");
        return {};
    }
    return {NewBlock(count, function, source)};
}

// Returns a block whose vertices will be placed on this viewport. There is one placed vertex per
// made vertex, so a block can serve one viewport: the first draw settles it, and a draw with a
// different one gets a copy. Draws differing in scissor alone share the block.
uint32_t Rasterizer::BlockFor(uint32_t block, const PixelRect& viewport) {
    VertexBlock& existing = blocks_[block];
    if (!existing.placed) {
        existing.placed = true;
        existing.viewport = viewport;
        return block;
    }
    const PixelRect& placedOn = existing.viewport;
    if (placedOn.x0 == viewport.x0 && placedOn.y0 == viewport.y0 && placedOn.x1 == viewport.x1 && placedOn.y1 == viewport.y1) return block;
    // Copied by value because NewBlock appends to blocks_, which may move the elements and leave
    // the reference `existing` dangling.
    const VertexBlock copied = existing;
    const uint32_t copy = NewBlock(copied.count, copied.function, copied.source);
    if (copy == UINT32_MAX) return copy;
    // A block with a function needs no copying, as the function fills the new range during Flush.
    if (!copied.function) {
        std::copy_n(vertices_.begin() + copied.first, copied.count, vertices_.begin() + blocks_[copy].first);
    }
    blocks_[copy].placed = true;
    blocks_[copy].viewport = viewport;
    return copy;
}

// Takes a function called per fragment, and the overload below one called per span; both meet in
// QueueTriangles. The uniforms are kept by pointer and must remain valid until Flush.
void Rasterizer::DrawTriangles(FrameTarget& target, const RasterState& state, Vertices vertices, std::span<const uint32_t> indices,
                               FragmentFunction fragment, const void* uniforms) {
    if (fragment == nullptr) {
        EngineLog::Error(std::string(kDrawCaller) + ": no fragment function; the draw is skipped");
        return;
    }
    FragmentStage stage;
    stage.fragment = fragment;
    stage.uniforms = uniforms;
    QueueTriangles(target, state, vertices, indices, stage);
}

void Rasterizer::DrawTriangles(FrameTarget& target, const RasterState& state, Vertices vertices, std::span<const uint32_t> indices,
                               SpanFunction shader, const void* uniforms, FlatSpanFunction flatShader) {
    if (shader == nullptr) {
        EngineLog::Error(std::string(kDrawCaller) + ": no fragment function; the draw is skipped");
        return;
    }
    FragmentStage stage;
    stage.spanShader = shader;
    stage.flatShader = flatShader;
    stage.uniforms = uniforms;
    QueueTriangles(target, state, vertices, indices, stage);
}

void Rasterizer::DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                               std::span<const uint32_t> indices, FragmentFunction fragment, const void* uniforms) {
    // The vertices are queued anew with each call; draws that share them should call AddVertices
    // once and pass the handle on.
    DrawTriangles(target, state, AddVertices(vertices), indices, fragment, uniforms);
}

void Rasterizer::DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                               std::span<const uint32_t> indices, SpanFunction shader, const void* uniforms, FlatSpanFunction flatShader) {
    DrawTriangles(target, state, AddVertices(vertices), indices, shader, uniforms, flatShader);
}

// Checks the draw and appends it as one command with its own copy of the indices. The checks that
// refuse a draw outright come before the target gets a slot.
void Rasterizer::QueueTriangles(FrameTarget& target, const RasterState& state, Vertices vertices, std::span<const uint32_t> indices,
                                FragmentStage stage) {
    if (indices.size() % 3 != 0) {
        EngineLog::Warning(std::string(kDrawCaller) + ": " + std::to_string(indices.size()) +
                           " indices are not whole triangles; the last " + std::to_string(indices.size() % 3) + " are ignored");
    }
    const std::optional<DrawArea> area = DrawArea::Of(state, target.Width(), target.Height(), kDrawCaller);
    // DrawArea::Of has already logged a malformed state; a draw that is merely out of view or has
    // no whole triangle ends silently.
    if (!area || area->clip.Empty() || indices.size() < 3) return;
    if (vertices.block >= blocks_.size()) {
        EngineLog::Error(std::string(kDrawCaller) + ": the vertices were not queued since the last Flush; the draw is skipped");
        return;
    }
    const uint32_t block = BlockFor(vertices.block, area->viewport);
    if (block == UINT32_MAX) return;

    stage.blend = state.blend;
    stage.depthTest = state.depthTest;
    stage.depthWrite = state.depthWrite;
    Command command;
    command.slot = SlotOf(target);
    command.stage = stage;
    command.setting.cull = state.cull;
    command.setting.varyings = std::clamp(state.varyings, 0, RasterVertex::kMaxVaryings);
    // Per-pixel functions see the depth of their fragment.
    command.setting.depth = stage.depthTest != DepthTest::Always || stage.depthWrite || stage.fragment != nullptr;
    command.clip = area->clip;
    command.block = block;
    command.firstIndex = indexCount_;
    // The owed fill has to be queued ahead of this draw's own command, which is appended at the
    // very end. A draw that neither tests nor writes depth leaves it owed, so a target used for
    // colour alone avoids the fill.
    if (stage.depthTest != DepthTest::Always || stage.depthWrite) SettleDepth(command.slot);

    // Only whole triangles within the vertices are kept.
    const uint32_t vertexCount = blocks_[block].count;
    size_t triangles = indices.size() / 3;
    // Too many triangles shorten the draw instead of refusing it: those that still fit are queued.
    if (triangles > kMaxQueuedTriangles - queuedTriangles_) {
        if (!overflowReported_) {
            EngineLog::Error(std::string(kDrawCaller) + ": more than " + Triangles(kMaxQueuedTriangles) +
                             " queued before a Flush; the rest of this frame's are dropped");
        }
        // Makes this one message per Flush; ReportBatches shares the flag.
        overflowReported_ = true;
        triangles = kMaxQueuedTriangles - queuedTriangles_;
    }
    GrowTo(indices_, indexCount_ + triangles * 3);
    uint32_t* out = indices_.data() + indexCount_;
    // Copied whole, and again triangle by triangle only when an index is past the vertices.
    const uint32_t highest = CopyIndices(indices.data(), triangles * 3, out);
    size_t badIndices = 0;
    // Rewrites the copy from the caller's indices, leaving out bad triangles. Of three with the
    // second bad, the first and third end up side by side, command.triangles becomes 2 and
    // indexCount_ advances by 6. With no vertices at all, every triangle is bad.
    for (size_t t = 0; t < triangles && highest >= vertexCount; ++t) {
        const uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
            ++badIndices;
            continue;
        }
        out[0] = i0;
        out[1] = i1;
        out[2] = i2;
        out += 3;
    }
    command.triangles = static_cast<uint32_t>(triangles - badIndices);
    indexCount_ += 3 * static_cast<size_t>(command.triangles);
    queuedTriangles_ += command.triangles;
    if (badIndices > 0) {
        EngineLog::Error(std::string(kDrawCaller) + ": " + Triangles(badIndices) + " with an index past the " +
                         std::to_string(vertexCount) + " vertices given; skipped");
    }
    if (command.triangles > 0) commands_.push_back(command);
}

// Without a state the whole target is cleared; with one, the clip, which includes the state's
// scissor. Nullopt covers both a malformed state, already logged, and an area without pixels.
std::optional<PixelRect> Rasterizer::ClearRect(FrameTarget& target, const RasterState* viewportOnly, const char* caller) const {
    PixelRect rect{0, 0, target.Width(), target.Height()};
    if (viewportOnly != nullptr) {
        const std::optional<DrawArea> area = DrawArea::Of(*viewportOnly, target.Width(), target.Height(), caller);
        if (!area) return std::nullopt;
        rect = area->clip;
    }
    if (rect.Empty()) return std::nullopt;
    return rect;
}

void Rasterizer::QueueClear(FrameTarget& target, const PixelRect& rect, Command command) {
    command.slot = SlotOf(target);
    command.clip = rect;
    // A clear counts as one triangle so that it passes through the same batches and bins as draws
    // and keeps its place among them in every tile.
    command.triangles = 1;
    commands_.push_back(command);
}

// Turns the slot's owed fill into a queued clear of the whole target. Needed before anything that
// reads or partly changes the stored depth.
void Rasterizer::SettleDepth(int slot) {
    TargetSlot& settled = slots_[static_cast<size_t>(slot)];
    if (!settled.owedDepth) return;
    Command command;
    command.kind = CommandKind::ClearDepth;
    // The exchange cancels the debt as it is read, so the fill is queued once and Flush does not
    // hand it back to the target.
    command.clearDepth = *std::exchange(settled.owedDepth, std::nullopt);
    QueueClear(*settled.target, {0, 0, settled.width, settled.height}, command);
}

void Rasterizer::ClearColor(FrameTarget& target, Color color, const RasterState* viewportOnly) {
    const std::optional<PixelRect> rect = ClearRect(target, viewportOnly, "Rasterizer.ClearColor");
    if (!rect) return;
    Command command;
    command.kind = CommandKind::ClearColor;
    // Converted to bytes once here, so the tiles just fill.
    for (int c = 0; c < 4; ++c) command.clearColor[c] = ToByte(color[c]);
    QueueClear(target, *rect, command);
}

void Rasterizer::ClearDepth(FrameTarget& target, float depth, const RasterState* viewportOnly) {
    const std::optional<PixelRect> rect = ClearRect(target, viewportOnly, "Rasterizer.ClearDepth");
    if (!rect) return;
    const int slot = SlotOf(target);
    // A clear of everything replaces whatever fill was owed and queues nothing. Draws queued
    // earlier keep their depth, because the debt is settled behind them at the next use or
    // returned to the target after the tiles are drawn.
    if (Covers(*rect, {0, 0, target.Width(), target.Height()})) {
        slots_[static_cast<size_t>(slot)].owedDepth = depth;
        return;
    }
    // A partial clear lies on top of the owed whole one, so that one has to be queued first.
    SettleDepth(slot);
    Command command;
    command.kind = CommandKind::ClearDepth;
    command.clearDepth = depth;
    QueueClear(target, *rect, command);
}

// Numbers the tiles of all targets in one sequence, so a single index names both target and tile,
// and fills in the buffer pointers the commands lacked while queued.
void Rasterizer::PrepareSlots() {
    int tiles = 0;
    for (TargetSlot& slot : slots_) {
        slot.valid = slot.target->Width() == slot.width && slot.target->Height() == slot.height;
        if (!slot.valid) {
            EngineLog::Error("Rasterizer.Flush: a target changed size from " + std::to_string(slot.width) + "x" +
                             std::to_string(slot.height) + " to " + std::to_string(slot.target->Width()) + "x" +
                             std::to_string(slot.target->Height()) + " after its draws were queued; they are dropped");
        }
        // Rounded up: with tiles of 64 pixels, a 200 x 100 target has 4 x 2 tiles, the last column
        // 8 pixels wide.
        slot.tilesX = (slot.width + kTileSize - 1) / kTileSize;
        // A target of changed size gets no tiles, and PlanBatches passes over its commands, so
        // nothing is drawn with outdated bounds.
        slot.tileCount = slot.valid ? slot.tilesX * ((slot.height + kTileSize - 1) / kTileSize) : 0;
        slot.firstTile = tiles;
        tiles += slot.tileCount;
    }
    for (Command& command : commands_) {
        const TargetSlot& slot = slots_[static_cast<size_t>(command.slot)];
        command.stage.color = slot.target->ColorData();
        command.stage.depth = slot.target->UnsettledDepthData();
        command.stage.width = slot.width;
    }
}

// Jobs cover separate ranges of vertices_ and placed_, so workers write without locks; neither
// array may grow while they run.
void Rasterizer::MakeVertices(const VertexJob& job) {
    const VertexBlock& block = blocks_[job.block];
    // Made and placed a part at a time, so the placement reads what was just written from the nearest cache.
    for (uint32_t first = job.first; first < job.first + job.count; first += kPlacedTogether) {
        // A job of 1200 vertices is done as 512, 512 and 176.
        const uint32_t count = std::min(kPlacedTogether, job.first + job.count - first);
        RasterVertex* vertices = vertices_.data() + block.first + first;
        // Blocks without a function had their vertices copied in when they were queued and need
        // placing only.
        if (block.function) block.function(block.source, first, count, vertices);
        ScreenVertex::PlaceAll({vertices, count}, block.viewport, placed_.data() + block.first + first);
    }
}

// Cuts the commands, in order, into batches of at most kBatchTriangles. A batch may hold pieces of
// several commands, and a long command may span several batches. If the limit were 100, commands
// of 60 and 70 would give pieces of 60 and 40 in the first batch and 30 in the second.
void Rasterizer::PlanBatches() {
    pieces_.clear();
    batchCount_ = 0;
    // Starts as if a batch were full, so the first piece opens one.
    uint32_t inBatch = kBatchTriangles;
    for (size_t c = 0; c < commands_.size(); ++c) {
        const Command& command = commands_[c];
        if (!slots_[static_cast<size_t>(command.slot)].valid) continue;
        for (uint32_t first = 0; first < command.triangles;) {
            if (inBatch == kBatchTriangles) {
                // Batches are kept from one Flush to the next for the buffers they own;
                // batchCount_ says how many are in use.
                if (batchCount_ == batches_.size()) batches_.emplace_back();
                batches_[batchCount_++].firstPiece = static_cast<uint32_t>(pieces_.size());
                inBatch = 0;
            }
            const uint32_t count = std::min(command.triangles - first, kBatchTriangles - inBatch);
            pieces_.push_back({static_cast<uint32_t>(c), first, count});
            batches_[batchCount_ - 1].endPiece = static_cast<uint32_t>(pieces_.size());
            inBatch += count;
            first += count;
        }
    }
}

ScreenTriangle& Rasterizer::Batch::NextItem() {
    // SetupBatch made room for every triangle; only clipping can make more.
    if (items.size() < itemSlots + size_t{kSlotsPerItem}) [[unlikely]]
        GrowTo(items, itemSlots + size_t{kSlotsPerItem});
    // Nothing is taken yet: the slots belong to the item once Keep advances itemSlots, and a
    // rejected triangle is simply overwritten by the next. The reference holds until the next
    // call, which may move the storage; that is why the bins refer to items by offset.
    return *new (&items[itemSlots]) ScreenTriangle;
}

// Accepts the item written at itemSlots and notes the block of tiles its box touches. The box must
// have at least one pixel, since its last column and row are x1 - 1 and y1 - 1. With 64-pixel
// tiles, x0 = 60 and x1 = 130 touch tiles 0 to 2, so three columns.
void Rasterizer::Batch::Keep(const ScreenTriangle& item, const TargetSlot& slot) {
    const unsigned column = item.box.x0 / unsigned{kTileSize};
    const unsigned row = item.box.y0 / unsigned{kTileSize};
    const int columns = static_cast<int>((item.box.x1 - 1u) / kTileSize - column + 1);
    const int rows = static_cast<int>((item.box.y1 - 1u) / kTileSize - row + 1);
    const int first = slot.firstTile + static_cast<int>(row) * slot.tilesX + static_cast<int>(column);
    kept.push_back({itemSlots, static_cast<uint32_t>(first), static_cast<uint8_t>(columns), static_cast<uint8_t>(rows),
                    static_cast<uint8_t>(slot.tilesX)});
    firstTile = std::min(firstTile, first);
    // The bottom right tile has the highest number of those the item touches.
    lastTile = std::max(lastTile, first + (rows - 1) * slot.tilesX + columns - 1);
    // Moves on by the item's actual size, rounded up to whole slots, so small items lie close
    // together.
    itemSlots += static_cast<uint32_t>((item.Size() + sizeof(Slot) - 1) / sizeof(Slot));
}

// Sets up one batch, writing to that batch alone, so batches may run in any order and at the same
// time. The vectors are emptied but keep their memory.
void Rasterizer::SetupBatch(Batch& batch) {
    batch.itemSlots = 0;
    batch.kept.clear();
    // These extremes let the first Keep set both ends of the range; lastTile stays -1 if nothing
    // is kept.
    batch.firstTile = INT32_MAX;
    batch.lastTile = -1;
    batch.nonFinite.clear();
    batch.dropped = false;
    // Room for each triangle at its largest from the start, so that a batch whose triangles take more
    // room than the frame before does not allocate (only clipping makes more items than triangles).
    uint32_t triangles = 0;
    for (uint32_t p = batch.firstPiece; p < batch.endPiece; ++p) triangles += pieces_[p].count;
    GrowTo(batch.items, size_t{triangles} * Batch::kSlotsPerItem);
    ReserveFor(batch.kept, triangles);
    for (uint32_t p = batch.firstPiece; p < batch.endPiece; ++p) {
        const Piece& piece = pieces_[p];
        const Command& command = commands_[piece.command];
        if (command.kind == CommandKind::Draw) {
            SetupTriangles(command, piece, batch);
            continue;
        }
        // A clear becomes an item carrying its command and its box, so that it is binned like a
        // triangle.
        ScreenTriangle& clear = batch.NextItem();
        clear.command = piece.command;
        clear.box = ScreenTriangle::Box::Of(command.clip);
        clear.rows = 0;
        clear.constantColor = false;
        batch.Keep(clear, slots_[static_cast<size_t>(command.slot)]);
    }
    BinBatch(batch);
}

// Sorts each triangle into one of four cases: not finite, wholly outside, wholly inside, or in
// need of clipping. Only the last pays for new vertices.
void Rasterizer::SetupTriangles(const Command& command, const Piece& piece, Batch& batch) const {
    const VertexBlock& block = blocks_[command.block];
    const RasterVertex* vertices = vertices_.data() + block.first;
    const ScreenVertex* placed = placed_.data() + block.first;
    const uint32_t* indices = indices_.data() + command.firstIndex + 3 * static_cast<size_t>(piece.first);
    const glm::vec2 guard = ScreenTriangle::GuardBand(block.viewport);
    const TargetSlot& slot = slots_[static_cast<size_t>(command.slot)];
    // Each triangle is set up in the batch's next slot, kept when it covers pixels.
    const auto setUp = [&](const RasterVertex* vertex, const ScreenVertex* screen, const uint32_t(&of)[3]) {
        ScreenTriangle& triangle = batch.NextItem();
        triangle.command = piece.command;
        if (ScreenTriangle::Setup(vertex, screen, of, command.clip, command.setting, triangle)) batch.Keep(triangle, slot);
    };
    ClippedPolygon polygon;
    ScreenVertex corners[ClippedPolygon::kMaxVertices];
    uint32_t nonFinite = 0;
    for (uint32_t t = 0; t < piece.count; ++t, indices += 3) {
        // The vertices were made in an earlier phase, most likely on another core: ask for those of
        // a triangle further on before they are needed.
        if (t + kPrefetchTriangles < piece.count) {
            // Asks for the first corner only, and the check above keeps the look-ahead inside this
            // piece.
            const uint32_t ahead = indices[3 * kPrefetchTriangles];
            __builtin_prefetch(&placed[ahead]);
            __builtin_prefetch(&vertices[ahead]);
            __builtin_prefetch(&vertices[ahead].varyings);
        }
        const uint32_t triangle[3] = {indices[0], indices[1], indices[2]};
        const ScreenVertex& s0 = placed[triangle[0]];
        const ScreenVertex& s1 = placed[triangle[1]];
        const ScreenVertex& s2 = placed[triangle[2]];
        if (!(s0.finite && s1.finite && s2.finite)) {
            // Counted, not logged, since this runs on worker threads; ReportBatches adds the
            // counts up afterwards.
            ++nonFinite;
            continue;
        }
        // A bit shared by all three corners means they lie beyond the same boundary, so nothing
        // can be visible. Bits 1, 1 and 3 share bit 1 and are dropped; bits 1, 2 and 0 share none
        // and go on to be clipped.
        if ((s0.outside & s1.outside & s2.outside) != 0) continue;
        if ((s0.outside | s1.outside | s2.outside) == 0) {
            if (s0.placed && s1.placed && s2.placed) setUp(vertices, placed, triangle);
            continue;
        }
        ClipTriangle(vertices[triangle[0]], vertices[triangle[1]], vertices[triangle[2]], guard, polygon);
        for (int k = 0; k < polygon.count; ++k) ScreenVertex::Place(polygon.vertices[static_cast<size_t>(k)], block.viewport, corners[k]);
        // A clipped triangle is convex, so a fan from corner 0 fills it: five corners give (0, 1,
        // 2), (0, 2, 3) and (0, 3, 4). Fewer than three give nothing.
        for (uint32_t k = 1; k + 1 < static_cast<uint32_t>(polygon.count); ++k) {
            if (!(corners[0].placed && corners[k].placed && corners[k + 1].placed)) continue;
            setUp(polygon.vertices.data(), corners, {0, k, k + 1});
        }
    }
    if (nonFinite > 0) batch.nonFinite.emplace_back(piece.command, nonFinite);
}

// Lists for each tile the items that touch it. Afterwards the items of the batch's tile t are
// binItems from binStart[t] up to binStart[t + 1].
void Rasterizer::BinBatch(Batch& batch) const {
    batch.binItems.clear();
    if (batch.kept.empty()) {
        // With lastTile still -1 the range is empty, so OrderTiles and DrawTile find no tile in
        // this batch and do not read its bins.
        batch.firstTile = 0;
        return;
    }
    const int first = batch.firstTile;
    // Global tiles of an item, as offsets from the batch's first.
    const auto forEachTile = [first](const Batch::Kept& item, auto&& visit) {
        const int start = static_cast<int>(item.firstTile) - first;
        if (item.columns == 1 && item.rows == 1) {  // most
            visit(static_cast<size_t>(start));
            return;
        }
        for (int row = 0; row < item.rows; ++row) {
            for (int column = 0; column < item.columns; ++column) visit(static_cast<size_t>(start + row * item.stride + column));
        }
    };
    // A counting sort that keeps submission order within each tile: counts, running totals, then the
    // items placed from the back.
    const auto tiles = static_cast<size_t>(batch.lastTile - first + 1);
    // Room for every tile of the frame's targets, whatever part of them this batch's triangles cover.
    const TargetSlot& lastSlot = slots_.back();
    ReserveFor(batch.binStart, static_cast<size_t>(lastSlot.firstTile + lastSlot.tileCount) + 1);
    batch.binStart.assign(tiles + 1, 0);
    for (const Batch::Kept& item : batch.kept) forEachTile(item, [&](size_t tile) { ++batch.binStart[tile]; });
    for (size_t t = 1; t < tiles; ++t) batch.binStart[t] += batch.binStart[t - 1];
    // An end mark for the last tile; the placement below does not move it.
    batch.binStart[tiles] = batch.binStart[tiles - 1];
    ReserveFor(batch.binItems, batch.binStart[tiles]);
    batch.binItems.resize(batch.binStart[tiles]);
    // With A in tiles 0 and 1 and B in tile 1, the counts 1, 2 become totals 1, 3. B goes to entry
    // 2, then A to entries 0 and 1. The totals have counted down to the starts 0 and 1, with 3 as
    // the end.
    for (size_t i = batch.kept.size(); i-- > 0;) {
        const Batch::Kept& item = batch.kept[i];
        forEachTile(item, [&](size_t tile) { batch.binItems[--batch.binStart[tile]] = item.offset; });
    }
}

// Runs by itself between the batches and the tiles. It adds up in batch order, so once the limit
// is passed that batch and all later ones are dropped, whatever order the workers finished in.
// DrawTile skips their draws but still makes their clears.
void Rasterizer::LimitBinEntries() {
    size_t entries = 0;
    binsOverflowed_ = false;
    for (size_t b = 0; b < batchCount_; ++b) {
        Batch& batch = batches_[b];
        entries += batch.binItems.size();
        if (entries > kMaxBinEntries) binsOverflowed_ = true;
        batch.dropped = binsOverflowed_;
    }
}

// Joins the counts of a draw that was split over several pieces, so each draw gets one line.
// Pieces of one command follow each other, so a change of command ends the sum.
void Rasterizer::ReportBatches() {
    uint32_t command = UINT32_MAX;
    size_t nonFinite = 0;
    const auto report = [&] {
        if (nonFinite > 0)
            EngineLog::Error(std::string(kDrawCaller) + ": " + Triangles(nonFinite) + " with a NaN or infinite vertex; skipped");
        nonFinite = 0;
    };
    for (size_t b = 0; b < batchCount_; ++b) {
        for (const auto& [of, count] : batches_[b].nonFinite) {
            if (of != command) report();
            command = of;
            nonFinite += count;
        }
    }
    report();
    if (binsOverflowed_ && !overflowReported_) {
        overflowReported_ = true;
        EngineLog::Error(std::string(kDrawCaller) + ": more than " + std::to_string(kMaxBinEntries) +
                         " triangle tiles queued before a Flush; the rest of this frame's are dropped");
    }
}

// Puts the tiles with the most items first, so that a heavy one is not started last while the
// other threads have nothing left to do. Order does not affect the picture, since tiles share no
// pixels, and a single thread gains nothing from sorting.
void Rasterizer::OrderTiles(int tiles) {
    tileOrder_.resize(static_cast<size_t>(tiles));
    std::iota(tileOrder_.begin(), tileOrder_.end(), 0);
    if (ThreadCount() == 1) return;
    tileItems_.assign(static_cast<size_t>(tiles), 0);
    for (size_t b = 0; b < batchCount_; ++b) {
        const Batch& batch = batches_[b];
        // The batch's bins count from its own first tile, so the totals are offset to match.
        uint32_t* items = tileItems_.data() + batch.firstTile;
        for (int t = 0; t <= batch.lastTile - batch.firstTile; ++t) items[t] += batch.binStart[t + 1] - batch.binStart[t];
    }
    std::sort(tileOrder_.begin(), tileOrder_.end(), [this](int a, int b) {
        const uint32_t itemsA = tileItems_[static_cast<size_t>(a)];
        const uint32_t itemsB = tileItems_[static_cast<size_t>(b)];
        // Ties go by tile number, which makes the order the same from run to run.
        return itemsA != itemsB ? itemsA > itemsB : a < b;
    });
}

// Carries out what was queued and starts afresh. With no commands the phases are skipped, but owed
// depth fills still go back to their targets.
void Rasterizer::Flush() {
    if (!commands_.empty()) {
        PrepareSlots();
        vertexJobs_.clear();
        for (size_t b = 0; b < blocks_.size(); ++b) {
            if (!blocks_[b].placed) continue;  // no draw uses them
            for (uint32_t first = 0; first < blocks_[b].count; first += kBatchVertices) {
                vertexJobs_.push_back({static_cast<uint32_t>(b), first, std::min(kBatchVertices, blocks_[b].count - first)});
            }
        }
        // Needs the valid flags set by PrepareSlots, and has to finish before the phases are
        // built, as they take the batch count from it.
        PlanBatches();
        const TargetSlot* lastSlot = slots_.empty() ? nullptr : &slots_.back();
        const int tiles = lastSlot ? lastSlot->firstTile + lastSlot->tileCount : 0;
        struct Phases {
            Rasterizer* self;
            int tiles;
            void Vertices(int index) { self->MakeVertices(self->vertexJobs_[static_cast<size_t>(index)]); }
            void Batches(int index) { self->SetupBatch(self->batches_[static_cast<size_t>(index)]); }
            void BeforeTiles() {
                self->LimitBinEntries();
                self->OrderTiles(tiles);
            }
            void Tiles(int index) { self->DrawTile(self->tileOrder_[static_cast<size_t>(index)]); }
        } phases{this, tiles};
        // BeforeTiles hangs on the batch phase because it reads the finished bins, and it must be
        // done before the first tile looks up tileOrder_ or a batch's dropped flag.
        const TileWorkers::Phase run[] = {
            {static_cast<int>(vertexJobs_.size()), &Job<Phases, &Phases::Vertices>, &phases},
            {static_cast<int>(batchCount_), &Job<Phases, &Phases::Batches>, &phases, &Step<Phases, &Phases::BeforeTiles>},
            {tiles, &Job<Phases, &Phases::Tiles>, &phases},
        };
        workers_.Run(run);
        ReportBatches();
    }
    // Fills that nothing settled return to the target, so a later Flush or another user of the
    // target can still make them.
    for (TargetSlot& slot : slots_) {
        if (slot.owedDepth) slot.target->OweDepthFill(*slot.owedDepth);
    }
    Reset();
}

// Averages each block of columns x rows samples into one pixel of out. It works at once instead of
// queueing, so draws into samples must have been flushed. The sample count has to be a power of
// two because the average is taken by a shift.
void Rasterizer::Resolve(const FrameTarget& samples, int columns, int rows, FrameTarget& out) {
    assert(columns >= 1 && rows >= 1 && (columns * rows & (columns * rows - 1)) == 0);
    assert(samples.Width() == out.Width() * columns && samples.Height() == out.Height() * rows);
    ResolveJob job{&samples, columns, rows, &out};
    // Shared out in strips of kTileSize output rows, which write to separate parts of out.
    workers_.Run((out.Height() + kTileSize - 1) / kTileSize, &Job<ResolveJob, &ResolveJob::Rows>, &job);
}

void Rasterizer::ResolveJob::Rows(int index) {
    const int count = columns * rows;
    const int shift = std::countr_zero(static_cast<unsigned>(count));
    const int width = out->Width();
    const size_t sampleRow = static_cast<size_t>(samples->Width()) * 4;
    for (int y = index * kTileSize; y < std::min((index + 1) * kTileSize, out->Height()); ++y) {
        // Output row y starts at sample row y * rows.
        const uint8_t* block = samples->ColorData() + static_cast<size_t>(y) * static_cast<size_t>(rows) * sampleRow;
        uint8_t* pixel = out->ColorData() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, pixel += 4) {
            for (int c = 0; c < 4; ++c) {
                // Starting at half the count rounds to nearest: samples 255, 255, 0 and 0 give (2
                // + 510) >> 2 = 128. Four samples of 255 give 1022 >> 2 = 255, so the result fits
                // a byte.
                int sum = count / 2;
                for (int r = 0; r < rows; ++r) {
                    const uint8_t* sample = block + static_cast<size_t>(r) * sampleRow + static_cast<size_t>(x * columns) * 4 + c;
                    for (int k = 0; k < columns; ++k) sum += sample[k * 4];
                }
                pixel[c] = static_cast<uint8_t>(sum >> shift);
            }
        }
    }
}

// Empties the queue but keeps the memory for the next frame. Vertex handles from before no longer
// refer to anything, and the overflow message may appear again.
void Rasterizer::Reset() {
    commands_.clear();
    slots_.clear();
    blocks_.clear();
    vertexCount_ = 0;
    indexCount_ = 0;
    queuedTriangles_ = 0;
    overflowReported_ = false;
}

// Draws one tile from start to end. It writes only pixels inside its own rect, so tiles of the
// same target can be drawn at the same time.
void Rasterizer::DrawTile(int tile) const {
    // Slots are in tile order, so the first whose range ends beyond the tile owns it; slots
    // without tiles are passed over.
    const TargetSlot* slot = &slots_.front();
    while (tile >= slot->firstTile + slot->tileCount) ++slot;
    const int local = tile - slot->firstTile;
    const int x0 = (local % slot->tilesX) * kTileSize;
    const int y0 = (local / slot->tilesX) * kTileSize;
    const PixelRect rect{x0, y0, std::min(x0 + kTileSize, slot->width), std::min(y0 + kTileSize, slot->height)};
    PendingClears clears;
    TileDepthBounds depth(slot->target->UnsettledDepthData(), slot->width, rect);
    TileSpans spans(rect);
    // The command whose triangles are being drawn; it carries over from batch to batch, as one
    // draw can span several.
    uint32_t drawing = UINT32_MAX;
    // The bins and items of later batches were written on other cores too: a bin's start is asked for
    // three batches ahead, its first entries two ahead and its first items one ahead, so that no item
    // waits for memory, not even the first of a bin.
    const auto holds = [tile](const Batch& batch) { return tile >= batch.firstTile && tile <= batch.lastTile; };
    const auto fetchItem = [](const Batch& batch, uint32_t entry) {
        const auto* item = reinterpret_cast<const std::byte*>(&batch.At(batch.binItems[entry]));
        __builtin_prefetch(item);
        __builtin_prefetch(item + 64);
        __builtin_prefetch(item + 128);
    };
    for (size_t b = 0; b < batchCount_; ++b) {
        if (b + 3 < batchCount_ && holds(batches_[b + 3])) {
            __builtin_prefetch(&batches_[b + 3].binStart[static_cast<size_t>(tile - batches_[b + 3].firstTile)]);
        }
        if (b + 2 < batchCount_ && holds(batches_[b + 2])) {
            const Batch& later = batches_[b + 2];
            const uint32_t first = later.binStart[static_cast<size_t>(tile - later.firstTile)];
            if (first < later.binItems.size()) __builtin_prefetch(&later.binItems[first]);
        }
        if (b + 1 < batchCount_ && holds(batches_[b + 1])) {
            const Batch& next = batches_[b + 1];
            const size_t bin = static_cast<size_t>(tile - next.firstTile);
            const uint32_t end = std::min(next.binStart[bin + 1], next.binStart[bin] + kPrefetchItems);
            for (uint32_t e = next.binStart[bin]; e < end; ++e) fetchItem(next, e);
        }
        const Batch& batch = batches_[b];
        if (!holds(batch)) continue;
        const size_t bin = static_cast<size_t>(tile - batch.firstTile);
        const uint32_t end = batch.binStart[bin + 1];
        for (uint32_t e = batch.binStart[bin]; e < end; ++e) {
            if (e + kPrefetchItems < end) fetchItem(batch, e + kPrefetchItems);
            const ScreenTriangle& item = batch.At(batch.binItems[e]);
            const Command& command = commands_[item.command];
            switch (command.kind) {
                case CommandKind::Draw: {
                    // Leaves the switch, not the loop, so clears later in a dropped batch are
                    // still met.
                    if (batch.dropped) break;
                    // The waiting clears come before this draw and must be in the buffers before
                    // its depth test. No spans can be waiting now, because each clear flushed them
                    // when it was met.
                    if (clears.Make(*slot->target)) depth.FilledAll();
                    const FragmentStage& stage = command.stage;
                    if (item.command != drawing) {
                        // The test below must see the depths the draw before left waiting.
                        spans.Flush();
                        depth.Tighten();
                        drawing = item.command;
                    }
                    // The whole box is tested against the block bounds before any pixel work.
                    // Without a depth test, a triangle behind others must still be drawn, so the
                    // bounds are not asked.
                    if (stage.depthTest != DepthTest::Always && depth.Hidden(item.box.Rect(), item.nearest)) break;
                    item.Draw(stage, spans);
                    if (stage.depthWrite) depth.Wrote(item.box.Rect());
                    break;
                }
                case CommandKind::ClearColor:
                    // Spans of earlier draws have to land before the fill, or they would show on
                    // top of it.
                    spans.Flush();
                    // Cut to the tile, so a clear of part of the target may still cover this whole
                    // tile and make earlier ones here unnecessary.
                    clears.Add({false, item.box.Intersect(rect), command.clearColor}, *slot->target);
                    break;
                case CommandKind::ClearDepth:
                    spans.Flush();
                    clears.Add({true, item.box.Intersect(rect), nullptr, command.clearDepth}, *slot->target);
                    break;
            }
        }
    }
    spans.Flush();
    // Clears that no draw followed in this tile still have to reach the target.
    clears.Make(*slot->target);
}

}  // namespace platform::software
