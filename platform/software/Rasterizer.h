#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/rendering/shading/FragmentSpan.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"
#include "platform/software/FrameTarget.h"
#include "platform/software/PixelRect.h"
#include "platform/software/ScreenTriangle.h"
#include "platform/software/TileWorkers.h"

namespace platform::software {

// Queues triangles and clears, then draws them in 64 x 64 tiles over all cores. Every pixel sees its
// draws in submission order, so the bytes do not depend on the thread count. Buffers grow to the
// largest frame and are reused, so a steady frame allocates nothing. Use from one thread.
class Rasterizer {
public:
    static constexpr int kTileSize = 64;
    static_assert(kTileSize <= FragmentSpan::kMaxPixels, "a tile's row is one span");
    static constexpr int kMaxThreads = 64;
    // Triangles queued beyond this before a Flush are dropped with a log line.
    static constexpr size_t kMaxQueuedTriangles = size_t{1} << 20;
    // So are those past this many (triangle, tile) pairs, as large triangles touch many tiles.
    static constexpr size_t kMaxBinEntries = size_t{1} << 25;

    explicit Rasterizer(int threadCount = 0);  // 0: hardware concurrency
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    int ThreadCount() const { return workers_.ThreadCount(); }

    // Copies what it needs (vertices are clipped against the near plane and the frustum); uniforms
    // must stay alive until Flush returns, and the target must keep its size until then. Triangles
    // with an index past the vertices or a non-finite vertex are dropped with a log line.
    void DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                       std::span<const uint32_t> indices, FragmentFunction fragment, const void* uniforms);
    // The same with a shader that colours whole spans of pixels at once (the fast path).
    void DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                       std::span<const uint32_t> indices, SpanFunction shader, const void* uniforms);
    // Queued in order with the draws: clears the whole target, or the state's viewport cut by its scissor.
    void ClearColor(FrameTarget& target, Color color, const RasterState* viewportOnly = nullptr);
    void ClearDepth(FrameTarget& target, float depth = 1.0f, const RasterState* viewportOnly = nullptr);

    // Runs every queued draw into its target; returns when all pixels are written.
    void Flush();

private:
    enum class CommandKind { Draw, ClearColor, ClearDepth };
    struct Command {
        CommandKind kind = CommandKind::Draw;
        int slot = 0;
        FragmentStage stage;
        uint8_t clearColor[4] = {};
        float clearDepth = 1.0f;
    };
    // A target drawn into since the last Flush and its share of the tiles.
    struct TargetSlot {
        FrameTarget* target = nullptr;
        int width = 0;
        int height = 0;
        int tilesX = 0;
        int firstTile = 0;
        int tileCount = 0;
        bool valid = true;
    };

    int SlotOf(FrameTarget& target);
    void QueueTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                        std::span<const uint32_t> indices, FragmentStage stage);
    // A clear as one queued item covering its rectangle.
    void QueueClear(FrameTarget& target, const RasterState* viewportOnly, Command command, const char* caller);
    void Bin();
    void DrawTile(int tile) const;
    // Whether a clear in the run of clears right after bin entry b fills the same buffer over the
    // part of the tile that b's clear fills (a frame's clear followed by its camera's).
    bool ClearedAgain(size_t b, size_t end, const PixelRect& rect) const;
    static void DrawTileJob(void* rasterizer, int tile);

    std::vector<Command> commands_;
    std::vector<ScreenTriangle> items_;
    std::vector<TargetSlot> slots_;
    // Items of tile t: binItems_[binStart_[t] .. binStart_[t + 1]), in submission order.
    std::vector<size_t> binStart_;
    std::vector<size_t> binCursor_;
    std::vector<uint32_t> binItems_;
    // Entries the queued items will take in binItems_.
    size_t binEntries_ = 0;
    bool overflowReported_ = false;
    TileWorkers workers_;
};

}  // namespace platform::software
