#include "platform/software/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/software/TriangleClipper.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

int ThreadsFor(int requested) {
    if (requested < 0 || requested > Rasterizer::kMaxThreads) {
        EngineLog::Warning("Rasterizer: " + std::to_string(requested) + " threads is outside 0.." +
                           std::to_string(Rasterizer::kMaxThreads) + "; using the hardware's count");
        requested = 0;
    }
    if (requested > 0) return requested;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, Rasterizer::kMaxThreads);
}

// The tiles a box touches, each one bin entry.
size_t TilesOf(const PixelRect& box) {
    const auto columns = static_cast<size_t>((box.x1 - 1) / Rasterizer::kTileSize - box.x0 / Rasterizer::kTileSize + 1);
    const auto rows = static_cast<size_t>((box.y1 - 1) / Rasterizer::kTileSize - box.y0 / Rasterizer::kTileSize + 1);
    return columns * rows;
}

std::string Triangles(size_t count) { return std::to_string(count) + (count == 1 ? " triangle" : " triangles"); }

bool Finite(const RasterVertex& vertex) {
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(vertex.clip[i]) || !std::isfinite(vertex.color[i])) return false;
    }
    return std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y);
}

}  // namespace

Rasterizer::Rasterizer(int threadCount) : workers_(ThreadsFor(threadCount)) {}

int Rasterizer::SlotOf(FrameTarget& target) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].target == &target) return static_cast<int>(i);
    }
    slots_.push_back({&target, target.Width(), target.Height()});
    return static_cast<int>(slots_.size()) - 1;
}

void Rasterizer::DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                               std::span<const uint32_t> indices, FragmentFunction fragment, const void* uniforms) {
    if (fragment == nullptr) {
        EngineLog::Error("Rasterizer.DrawTriangles: no fragment function; the draw is skipped");
        return;
    }
    FragmentStage stage;
    stage.fragment = fragment;
    stage.uniforms = uniforms;
    QueueTriangles(target, state, vertices, indices, stage);
}

void Rasterizer::DrawTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                               std::span<const uint32_t> indices, SpanFunction shader, const void* uniforms) {
    if (shader == nullptr) {
        EngineLog::Error("Rasterizer.DrawTriangles: no fragment function; the draw is skipped");
        return;
    }
    FragmentStage stage;
    stage.spanShader = shader;
    stage.uniforms = uniforms;
    QueueTriangles(target, state, vertices, indices, stage);
}

void Rasterizer::QueueTriangles(FrameTarget& target, const RasterState& state, std::span<const RasterVertex> vertices,
                                std::span<const uint32_t> indices, FragmentStage stage) {
    constexpr const char* caller = "Rasterizer.DrawTriangles";
    if (indices.size() % 3 != 0) {
        EngineLog::Warning(std::string(caller) + ": " + std::to_string(indices.size()) + " indices are not whole triangles; the last " +
                           std::to_string(indices.size() % 3) + " are ignored");
    }
    const std::optional<DrawArea> area = DrawArea::Of(state, target.Width(), target.Height(), caller);
    if (!area || area->clip.Empty() || indices.size() < 3) return;

    stage.blend = state.blend;
    stage.depthTest = state.depthTest;
    stage.depthWrite = state.depthWrite;
    Command command;
    command.slot = SlotOf(target);
    command.stage = stage;
    const auto commandIndex = static_cast<uint32_t>(commands_.size());
    commands_.push_back(command);

    const glm::vec2 guard = ScreenTriangle::GuardBand(area->viewport);
    size_t badIndices = 0;
    size_t nonFinite = 0;
    size_t overflow = 0;
    ClippedPolygon polygon;
    ScreenTriangle triangle;
    triangle.command = commandIndex;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) {
            ++badIndices;
            continue;
        }
        if (!Finite(vertices[i0]) || !Finite(vertices[i1]) || !Finite(vertices[i2])) {
            ++nonFinite;
            continue;
        }
        ClipTriangle(vertices[i0], vertices[i1], vertices[i2], guard, polygon);
        for (int k = 1; k + 1 < polygon.count; ++k) {
            if (!ScreenTriangle::Setup(polygon.vertices[0], polygon.vertices[static_cast<size_t>(k)],
                                       polygon.vertices[static_cast<size_t>(k) + 1], *area, state.cull, triangle)) {
                continue;
            }
            const size_t tiles = TilesOf(triangle.box);
            if (items_.size() >= kMaxQueuedTriangles || binEntries_ + tiles > kMaxBinEntries) {
                ++overflow;
                continue;
            }
            binEntries_ += tiles;
            items_.push_back(triangle);
        }
    }
    if (badIndices > 0) {
        EngineLog::Error(std::string(caller) + ": " + Triangles(badIndices) + " with an index past the " + std::to_string(vertices.size()) +
                         " vertices given; skipped");
    }
    if (nonFinite > 0) {
        EngineLog::Error(std::string(caller) + ": " + Triangles(nonFinite) + " with a NaN or infinite vertex; skipped");
    }
    if (overflow > 0 && !overflowReported_) {
        overflowReported_ = true;
        EngineLog::Error(std::string(caller) + ": more than " + Triangles(kMaxQueuedTriangles) + ", or " + std::to_string(kMaxBinEntries) +
                         " triangle tiles, queued before a Flush; the rest of this frame's are dropped");
    }
}

void Rasterizer::QueueClear(FrameTarget& target, const RasterState* viewportOnly, Command command, const char* caller) {
    PixelRect rect{0, 0, target.Width(), target.Height()};
    if (viewportOnly != nullptr) {
        const std::optional<DrawArea> area = DrawArea::Of(*viewportOnly, target.Width(), target.Height(), caller);
        if (!area) return;
        rect = area->clip;
    }
    if (rect.Empty()) return;
    const size_t tiles = TilesOf(rect);
    if (items_.size() >= kMaxQueuedTriangles || binEntries_ + tiles > kMaxBinEntries) {
        EngineLog::Error(std::string(caller) + ": the queue is full; the clear is dropped");
        return;
    }
    binEntries_ += tiles;
    command.slot = SlotOf(target);
    ScreenTriangle item;
    item.command = static_cast<uint32_t>(commands_.size());
    item.box = rect;
    commands_.push_back(command);
    items_.push_back(item);
}

void Rasterizer::ClearColor(FrameTarget& target, Color color, const RasterState* viewportOnly) {
    Command command;
    command.kind = CommandKind::ClearColor;
    for (int c = 0; c < 4; ++c) command.clearColor[c] = ToByte(color[c]);
    QueueClear(target, viewportOnly, command, "Rasterizer.ClearColor");
}

void Rasterizer::ClearDepth(FrameTarget& target, float depth, const RasterState* viewportOnly) {
    Command command;
    command.kind = CommandKind::ClearDepth;
    command.clearDepth = depth;
    QueueClear(target, viewportOnly, command, "Rasterizer.ClearDepth");
}

void Rasterizer::Bin() {
    int tiles = 0;
    for (TargetSlot& slot : slots_) {
        slot.valid = slot.target->Width() == slot.width && slot.target->Height() == slot.height;
        if (!slot.valid) {
            EngineLog::Error("Rasterizer.Flush: a target changed size from " + std::to_string(slot.width) + "x" +
                             std::to_string(slot.height) + " to " + std::to_string(slot.target->Width()) + "x" +
                             std::to_string(slot.target->Height()) + " after its draws were queued; they are dropped");
        }
        slot.tilesX = (slot.width + kTileSize - 1) / kTileSize;
        slot.tileCount = slot.valid ? slot.tilesX * ((slot.height + kTileSize - 1) / kTileSize) : 0;
        slot.firstTile = tiles;
        tiles += slot.tileCount;
    }
    for (Command& command : commands_) {
        const TargetSlot& slot = slots_[static_cast<size_t>(command.slot)];
        command.stage.color = slot.target->ColorData();
        command.stage.depth = slot.target->DepthData();
        command.stage.width = slot.width;
    }

    // A counting sort of (tile, item) pairs that keeps submission order within each tile.
    binStart_.assign(static_cast<size_t>(tiles) + 1, 0);
    const auto forEachTile = [this](const ScreenTriangle& item, auto&& visit) {
        const TargetSlot& slot = slots_[static_cast<size_t>(commands_[item.command].slot)];
        if (!slot.valid) return;
        for (int ty = item.box.y0 / kTileSize; ty <= (item.box.y1 - 1) / kTileSize; ++ty) {
            for (int tx = item.box.x0 / kTileSize; tx <= (item.box.x1 - 1) / kTileSize; ++tx) visit(slot.firstTile + ty * slot.tilesX + tx);
        }
    };
    for (const ScreenTriangle& item : items_) forEachTile(item, [this](int tile) { ++binStart_[static_cast<size_t>(tile) + 1]; });
    for (size_t t = 1; t < binStart_.size(); ++t) binStart_[t] += binStart_[t - 1];
    binItems_.resize(binStart_.back());
    binCursor_.assign(binStart_.begin(), binStart_.end() - 1);
    for (size_t i = 0; i < items_.size(); ++i) {
        forEachTile(items_[i], [this, i](int tile) { binItems_[binCursor_[static_cast<size_t>(tile)]++] = static_cast<uint32_t>(i); });
    }
}

void Rasterizer::Flush() {
    if (!items_.empty()) {
        Bin();
        workers_.Run(static_cast<int>(binStart_.size()) - 1, &Rasterizer::DrawTileJob, this);
    }
    commands_.clear();
    items_.clear();
    slots_.clear();
    binEntries_ = 0;
    overflowReported_ = false;
}

void Rasterizer::DrawTileJob(void* rasterizer, int tile) { static_cast<const Rasterizer*>(rasterizer)->DrawTile(tile); }

void Rasterizer::DrawTile(int tile) const {
    const size_t begin = binStart_[static_cast<size_t>(tile)];
    const size_t end = binStart_[static_cast<size_t>(tile) + 1];
    if (begin == end) return;
    const TargetSlot* slot = &slots_.front();
    while (tile >= slot->firstTile + slot->tileCount) ++slot;
    const int local = tile - slot->firstTile;
    const int x0 = (local % slot->tilesX) * kTileSize;
    const int y0 = (local / slot->tilesX) * kTileSize;
    const PixelRect rect{x0, y0, std::min(x0 + kTileSize, slot->width), std::min(y0 + kTileSize, slot->height)};
    for (size_t b = begin; b < end; ++b) {
        const ScreenTriangle& item = items_[binItems_[b]];
        const Command& command = commands_[item.command];
        if (command.kind != CommandKind::Draw && ClearedAgain(b, end, rect)) continue;
        switch (command.kind) {
            case CommandKind::Draw:
                item.Draw(command.stage, rect);
                break;
            case CommandKind::ClearColor:
                slot->target->FillColor(item.box.Intersect(rect), command.clearColor);
                break;
            case CommandKind::ClearDepth:
                slot->target->FillDepth(item.box.Intersect(rect), command.clearDepth);
                break;
        }
    }
}

bool Rasterizer::ClearedAgain(size_t b, size_t end, const PixelRect& rect) const {
    const ScreenTriangle& item = items_[binItems_[b]];
    const CommandKind kind = commands_[item.command].kind;
    const PixelRect area = item.box.Intersect(rect);
    for (size_t later = b + 1; later < end; ++later) {
        const ScreenTriangle& next = items_[binItems_[later]];
        const CommandKind nextKind = commands_[next.command].kind;
        if (nextKind == CommandKind::Draw) return false;
        const PixelRect covered = next.box.Intersect(rect);
        if (nextKind == kind && covered.x0 <= area.x0 && covered.y0 <= area.y0 && covered.x1 >= area.x1 && covered.y1 >= area.y1)
            return true;
    }
    return false;
}

}  // namespace platform::software
