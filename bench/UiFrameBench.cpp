// One frame of UI work on a canvas of 500 buttons in five masked scroll views while a finger drags
// one of them: input, event routing (raycasts over every graphic, within the masks), the scroll
// view's movement, the UI step, a renderer's read of every graphic's clipping, and (second case) the
// rebuild of one 100-row layout. Time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FrameMeasure.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace platform;

constexpr int kViews = 5;
constexpr int kRowsPerView = 100;
constexpr float kRowHeight = 80.0f;
constexpr float kSpacing = 10.0f;

RectTransform& MakeRect(RectTransform& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = parent.GetGameObject().AddChild(name).AddRectTransform();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

struct UiScene {
    Canvas* canvas;
    std::vector<RectTransform*> contents;
};

// Five 240 x 600 scroll views side by side, each with a vertical layout of 100 buttons.
UiScene BuildCanvas() {
    GameObject& events = GameObject::Create("EventSystem");
    events.AddComponent<EventSystem>();
    events.AddComponent<StandaloneInputModule>();
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    canvas.GetGameObject().AddComponent<GraphicRaycaster>();
    std::vector<RectTransform*> contents;
    for (int v = 0; v < kViews; ++v) {
        RectTransform& view = MakeRect(canvas.GetRectTransform(), "view", {0, 0}, {0, 0}, {0, 0}, {10.0f + 250.0f * v, 60}, {240, 600});
        view.GetGameObject().AddComponent<Image>();
        view.GetGameObject().AddComponent<RectMask2D>();
        ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        scroll.horizontal = false;
        RectTransform& content =
            MakeRect(view, "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowsPerView * (kRowHeight + kSpacing) - kSpacing});
        scroll.content = &content;
        auto& layout = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
        layout.SetSpacing(kSpacing);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandHeight(false);
        for (int r = 0; r < kRowsPerView; ++r) {
            RectTransform& row = MakeRect(content, "row", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {220, kRowHeight});
            row.GetGameObject().AddComponent<Image>();
            row.GetGameObject().AddComponent<Button>();
        }
        contents.push_back(&content);
    }
    return {&canvas, contents};
}

void UiFrame(benchmark::State& state) {
    const bool rebuildLayout = state.range(0) != 0;
    EngineOptions options;
    options.persistentDataPath = std::filesystem::temp_directory_path() / "minigames-bench";
    Engine engine(options);
    const UiScene scene = BuildCanvas();
    const std::vector<RectTransform*>& contents = scene.contents;
    Input& input = engine.GetInput();

    // A finger goes down on the first view and then moves up and down by 40 pixels every frame.
    int frame = 0;
    int culled = 0;
    auto step = [&] {
        const glm::vec2 at(130, (frame / 10) % 2 == 0 ? 300.0f + 4.0f * (frame % 10) : 340.0f - 4.0f * (frame % 10));
        input.InjectTouch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved, at);
        if (rebuildLayout) LayoutRebuilder::MarkLayoutForRebuild(*contents[static_cast<size_t>(frame % kViews)]);
        engine.Step(1.0f / 60.0f);
        culled = 0;  // what a renderer reads of each graphic
        for (const Graphic* graphic : scene.canvas->GraphicsInDrawOrder()) culled += graphic->IsCulled() ? 1 : 0;
        ++frame;
    };
    for (int i = 0; i < 120; ++i) step();  // every list laid out, every pool and buffer warm

    bench::MeasureFrames(state, step);
    state.counters["graphics"] = static_cast<double>(scene.canvas->GraphicsInDrawOrder().size());
    state.counters["culled"] = culled;                                // rows outside their view
    state.counters["content_y"] = contents[0]->AnchoredPosition().y;  // the drag reached the content
}

BENCHMARK(UiFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
