// The coloring book's painting hot paths on a 2048 x 1536 page split into regions: one stroke
// segment of a fast finger (the target is under 1 ms), the main-thread work of the frame that ends a
// stroke (its undo step, the snapshot hand-off to the writer thread and the display upload; under
// 2 ms), and, for the record, the snapshot encoding the writer thread does off the main thread.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "games/coloringbook/ToolBrushes.h"
#include "games/coloringbook/canvas/PageSnapshot.h"
#include "games/coloringbook/canvas/PaintPage.h"
#include "games/coloringbook/canvas/PaintStroke.h"
#include "games/coloringbook/canvas/SnapshotWriter.h"
#include "games/coloringbook/canvas/UndoHistory.h"
#include "platform/assets/Texture2D.h"

namespace {

using namespace games::coloringbook;

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;
constexpr float kSegmentPixels = 120.0f;  // a fast finger in one frame at 60 frames a second
constexpr double kSegmentTargetMs = 1.0;
constexpr double kStrokeEndTargetMs = 2.0;

// Four quadrants, each a region of its own.
std::shared_ptr<platform::Texture2D> QuadrantRegions() {
    auto regions = std::make_shared<platform::Texture2D>("regions", kWidth, kHeight);
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 255);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            rgba[(static_cast<size_t>(y) * kWidth + x) * 4] = static_cast<uint8_t>((x < kWidth / 2) + 2 * (y < kHeight / 2));
    }
    regions->LoadRawTextureData(rgba);
    return regions;
}

// Zigzags across the lower-left quadrant: every segment crosses fresh tiles and the region's edge.
glm::vec2 ZigzagPoint(int step) {
    const float x = 40.0f + static_cast<float>(step % 10) * kSegmentPixels;
    const float y = 60.0f + static_cast<float>((step / 10) % 6) * 120.0f + (step % 2) * 40.0f;
    return {x, y};
}

void ColoringStrokeSegment(benchmark::State& state) {
    const auto regions = QuadrantRegions();
    PaintPage page(kWidth, kHeight, nullptr, regions.get());
    const ToolBrushes brushes = ToolBrushes::Of(ToolID::Brush);
    int step = 0;
    std::unique_ptr<PaintStroke> stroke;
    for (auto _ : state) {
        if (step % 60 == 0)
            stroke = std::make_unique<PaintStroke>(page, brushes.colorBrush, platform::Color{0.9f, 0.2f, 0.2f, 1.0f}, nullptr,
                                                   ZigzagPoint(step));
        stroke->LineTo(ZigzagPoint(++step));
    }
    state.counters["target_ms_per_segment"] = kSegmentTargetMs;
    state.counters["brush_radius_px"] = brushes.colorBrush->RadiusInPixels(kHeight);
}
BENCHMARK(ColoringStrokeSegment)->Unit(benchmark::kMillisecond)->UseRealTime();

void ColoringStrokeEndFrame(benchmark::State& state) {
    const auto regions = QuadrantRegions();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("coloring-bench-" + std::to_string(::getpid()));
    PaintPage page(kWidth, kHeight, nullptr, regions.get());
    UndoHistory history;
    SnapshotWriter writer;
    platform::Texture2D display("display", kWidth, kHeight);
    page.TakeDirtyTiles();
    const ToolBrushes brushes = ToolBrushes::Of(ToolID::Brush);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writer.WaitIdle();
        PaintStroke stroke(page, brushes.colorBrush, platform::Color{0.2f, 0.4f, 0.9f, 1.0f}, nullptr, ZigzagPoint(step));
        for (int i = 0; i < 8; ++i) stroke.LineTo(ZigzagPoint(++step));
        state.ResumeTiming();

        history.Record(page.EndGesture());
        writer.Write({page.Layer().Tiles(), kWidth, kHeight, nullptr, PageSnapshot::JpegPathOf(folder, "bench"),
                      PageSnapshot::ThumbnailPathOf(folder, "bench")});
        page.Layer().UploadTiles(display, page.TakeDirtyTiles());
    }
    writer.WaitIdle();
    std::filesystem::remove_all(folder);
    state.counters["target_ms_per_frame"] = kStrokeEndTargetMs;
}
BENCHMARK(ColoringStrokeEndFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void ColoringSnapshotEncodeOffTheMainThread(benchmark::State& state) {
    PaintPage page(kWidth, kHeight, nullptr, nullptr);
    PaintStroke(page, ToolBrushes::Of(ToolID::Wand).colorBrush, {1.0f, 0.6f, 0.1f, 1.0f}, nullptr, {100, 100}).LineTo({1900, 1400});
    const PageSnapshot snapshot{page.Layer().Tiles(), kWidth, kHeight, nullptr, {}, {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(snapshot.EncodeJpeg());
        benchmark::DoNotOptimize(snapshot.EncodeThumbnail());
    }
}
BENCHMARK(ColoringSnapshotEncodeOffTheMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
