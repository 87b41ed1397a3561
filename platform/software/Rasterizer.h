#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/rendering/shading/FlatSpan.h"
#include "platform/rendering/shading/FragmentSpan.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"
#include "platform/software/FrameTarget.h"
#include "platform/software/PixelRect.h"
#include "platform/software/ScreenTriangle.h"
#include "platform/software/TileWorkers.h"

namespace platform::software {

// Queues vertices, triangles and clears, then draws them over all cores: the workers make and place
// the vertices, set up and bin the triangles in batches, and draw 64 x 64 tiles, each consuming the
// batches in submission order. Every pixel sees its draws in submission order, so the bytes do not
// depend on the thread count. Buffers grow to the largest frame and are reused, so a steady frame
// allocates nothing. Use from one thread.
class Rasterizer {
public:
    static constexpr int kTileSize = 64;
    static_assert(kTileSize <= FragmentSpan::kMaxPixels, "a tile's row is one span");
    static constexpr int kMaxThreads = 64;
    // Triangles queued beyond this before a Flush are dropped with a log line.
    static constexpr size_t kMaxQueuedTriangles = size_t{1} << 22;
    // So are those past this many (triangle, tile) pairs, as large triangles touch many tiles.
    static constexpr size_t kMaxBinEntries = size_t{1} << 25;
    // Triangles one worker sets up and bins at a time, and vertices it makes at a time.
    static constexpr uint32_t kBatchTriangles = 1024;
    static constexpr uint32_t kBatchVertices = 4096;

    // Queued vertices, for any number of the draws after them (a mesh's sub-meshes share theirs).
    struct Vertices {
        uint32_t block = UINT32_MAX;
    };

    explicit Rasterizer(int threadCount = 0);  // 0: hardware concurrency
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    int ThreadCount() const { return workers_.ThreadCount(); }

    // Copies the vertices now.
    Vertices AddVertices(std::span<const RasterVertex> vertices);
    // The vertices are made on the workers at the flush by `function` over `source`, which must stay
    // alive until then.
    Vertices AddVertices(size_t count, VertexFunction function, const void* source);

    // Copies the indices (vertices are clipped against the near plane and the frustum); uniforms must
    // stay alive until Flush returns, and the target must keep its size until then. Triangles with an
    // index past the vertices or a non-finite vertex are dropped with a log line.
    void DrawTriangles(FrameTarget& target, const RasterState& state, Vertices vertices, std::span<const uint32_t> indices,
                       FragmentFunction fragment, const void* uniforms);
    // The same with a shader that colours whole spans of pixels at once (the fast path), and its
    // counterpart on bytes for flat spans if it has one (FlatSpan).
    void DrawTriangles(FrameTarget& target, const RasterState& state, Vertices vertices, std::span<const uint32_t> indices,
                       SpanFunction shader, const void* uniforms, FlatSpanFunction flatShader = nullptr);
    // The two above with vertices of their own (copied).
    void DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                       std::span<const uint32_t> indices, FragmentFunction fragment, const void* uniforms);
    void DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                       std::span<const uint32_t> indices, SpanFunction shader, const void* uniforms, FlatSpanFunction flatShader = nullptr);
    // Queued in order with the draws: clears the whole target, or the state's viewport cut by its scissor.
    // A clear of the whole depth buffer is put off until a draw uses depth (FrameTarget::OweDepthFill).
    void ClearColor(FrameTarget& target, Color color, const RasterState* viewportOnly = nullptr);
    void ClearDepth(FrameTarget& target, float depth = 1.0f, const RasterState* viewportOnly = nullptr);

    // Runs every queued draw into its target; returns when all pixels are written.
    void Flush();

    // At once, over the workers: each pixel of `out` the rounded mean of its columns x rows samples,
    // a block of `samples` (which must be that many times out's size). Flush the draws into
    // `samples` first.
    void Resolve(const FrameTarget& samples, int columns, int rows, FrameTarget& out);

private:
    enum class CommandKind { Draw, ClearColor, ClearDepth };
    struct Command {
        CommandKind kind = CommandKind::Draw;
        int slot = 0;
        FragmentStage stage;
        ScreenTriangle::Setting setting;
        PixelRect clip;
        uint32_t block = 0;
        // Its triangles: indices_[firstIndex .. firstIndex + 3 * triangles).
        size_t firstIndex = 0;
        uint32_t triangles = 0;
        uint8_t clearColor[4] = {};
        float clearDepth = 1.0f;
    };
    // Vertices vertices_[first .. first + count), placed on one viewport.
    struct VertexBlock {
        uint32_t first = 0;
        uint32_t count = 0;
        VertexFunction function = nullptr;
        const void* source = nullptr;
        bool placed = false;
        PixelRect viewport;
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
        // A clear of the whole depth buffer not made yet.
        std::optional<float> owedDepth;
    };
    // Triangles [first, first + count) of a command (a clear counts as one).
    struct Piece {
        uint32_t command = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    // Consecutive pieces, set up and binned by one worker. Its items of global tile t are those at
    // offsets binItems[binStart[t - firstTile] .. binStart[t - firstTile + 1])], in submission order.
    struct Batch {
        // Room for one triangle and its planes, the unit of the item storage.
        struct alignas(ScreenTriangle) Slot {
            std::byte bytes[alignof(ScreenTriangle)];
        };
        static constexpr uint32_t kSlotsPerItem = (kMaxScreenTriangleSize + sizeof(Slot) - 1) / sizeof(Slot);

        // A kept item: its offset (in slots) and the tiles its box touches, columns x rows of them from
        // global tile firstTile, `stride` tiles to a row of its target.
        struct Kept {
            uint32_t offset = 0;
            uint32_t firstTile = 0;
            uint8_t columns = 0;
            uint8_t rows = 0;
            uint8_t stride = 0;
        };
        static_assert(FrameTarget::kMaxSize / kTileSize <= UINT8_MAX, "a target's tiles to a row fit 8 bits");

        uint32_t firstPiece = 0;
        uint32_t endPiece = 0;
        // Its set-up triangles and clears one after another, each only as long as it is, in the order of
        // `kept`. Triangles are set up in place after the last: a copy of one just written stalls.
        std::vector<Slot> items;
        uint32_t itemSlots = 0;
        std::vector<Kept> kept;
        // The tiles its items touch, from firstTile to lastTile.
        int firstTile = 0;
        int lastTile = -1;
        std::vector<uint32_t> binStart;
        std::vector<uint32_t> binItems;
        // Triangles with a non-finite vertex, by command, in order.
        std::vector<std::pair<uint32_t, uint32_t>> nonFinite;
        bool dropped = false;

        // A fresh item after the last, kept by Keep (on a target's tiles).
        ScreenTriangle& NextItem();
        void Keep(const ScreenTriangle& item, const TargetSlot& slot);
        const ScreenTriangle& At(uint32_t offset) const { return *std::launder(reinterpret_cast<const ScreenTriangle*>(&items[offset])); }
    };
    struct VertexJob {
        uint32_t block = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    int SlotOf(FrameTarget& target);
    uint32_t NewBlock(size_t count, VertexFunction function, const void* source);
    // The block to draw with on `viewport`: itself, or a copy when it was placed on another.
    uint32_t BlockFor(uint32_t block, const PixelRect& viewport);
    void QueueTriangles(FrameTarget& target, const RasterState& state, Vertices vertices, std::span<const uint32_t> indices,
                        FragmentStage stage);
    // A clear as one queued item covering its rectangle.
    void QueueClear(FrameTarget& target, const PixelRect& rect, Command command);
    // The slot's whole-depth clear still owed, queued now, before a draw or clear that needs it.
    void SettleDepth(int slot);
    std::optional<PixelRect> ClearRect(FrameTarget& target, const RasterState* viewportOnly, const char* caller) const;

    void PrepareSlots();
    void MakeVertices(const VertexJob& job);
    void PlanBatches();
    void SetupBatch(Batch& batch);
    void SetupTriangles(const Command& command, const Piece& piece, Batch& batch) const;
    void BinBatch(Batch& batch) const;
    // Drops the batches past kMaxBinEntries (triangle, tile) pairs.
    void LimitBinEntries();
    // Logs the triangles skipped for non-finite vertices, and an overflow of the bins.
    void ReportBatches();
    // The tiles in the order they are handed out: on several threads the busiest (most items) first,
    // so that no long tile is left to start last.
    void OrderTiles(int tiles);
    void DrawTile(int tile) const;
    void Reset();
    struct ResolveJob {
        const FrameTarget* samples;
        int columns;
        int rows;
        FrameTarget* out;
        void Rows(int index);
    };

    std::vector<Command> commands_;
    std::vector<TargetSlot> slots_;
    std::vector<VertexBlock> blocks_;
    std::vector<RasterVertex> vertices_;
    std::vector<ScreenVertex> placed_;
    uint32_t vertexCount_ = 0;
    std::vector<uint32_t> indices_;
    size_t indexCount_ = 0;
    size_t queuedTriangles_ = 0;
    std::vector<VertexJob> vertexJobs_;
    std::vector<Piece> pieces_;
    std::vector<Batch> batches_;
    size_t batchCount_ = 0;
    std::vector<int> tileOrder_;
    std::vector<uint32_t> tileItems_;
    bool binsOverflowed_ = false;
    bool overflowReported_ = false;
    TileWorkers workers_;
};

}  // namespace platform::software
