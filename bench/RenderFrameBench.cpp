// One whole frame of the software render backend at 1920 x 1080: an orthographic camera over 200
// alpha-blended sprites of four pictures at several depths and sorting orders, then an overlay canvas
// of 100 images (half of them pictures, a column of them in a masked list). Time and heap
// allocations per frame, once every buffer has grown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "FrameMeasure.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace platform;

constexpr int kSprites = 200;
constexpr int kImages = 100;

// A picture with a soft round edge, so blending does real work.
std::shared_ptr<Texture2D> Picture(int size, Color tint) {
    auto texture = std::make_shared<Texture2D>("picture", size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float alpha = std::clamp((1.0f - (dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            texture->SetPixel(x, y, WithAlpha(tint, alpha));
        }
    }
    return texture;
}

void BuildScene() {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.4f;  // 100 pixels per unit
    camera.clearFlags = CameraClearFlags::SolidColor;

    std::vector<std::shared_ptr<Sprite>> sprites;
    const Color tints[] = {{1, 0.4f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.3f, 0.5f, 1, 1}, {1, 1, 0.4f, 1}};
    for (const Color& tint : tints) sprites.push_back(Sprite::Create(Picture(128, tint)));
    for (int i = 0; i < kSprites; ++i) {
        GameObject& object = GameObject::Create("sprite");
        // Spread over the 19.2 x 10.8 unit view; sizes 0.64 to 1.28 units (64 to 128 pixels).
        const float x = -9.0f + static_cast<float>((i * 37) % 180) * 0.1f;
        const float y = -5.0f + static_cast<float>((i * 53) % 100) * 0.1f;
        object.GetTransform().SetPosition({x, y, static_cast<float>(i % 7)});
        const float scale = 0.5f + static_cast<float>(i % 5) * 0.125f;
        object.GetTransform().SetLocalScale({scale, scale, 1});
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprites[static_cast<size_t>(i) % sprites.size()];
        renderer.sortingOrder = i % 3;
    }

    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    auto icon = Sprite::Create(Picture(64, Color(1, 1, 1, 1)));
    RectTransform& list = canvas.GetGameObject().AddChild("list").AddRectTransform();
    list.SetSizeDelta({160, 900});
    list.SetAnchoredPosition({-860, 0});
    list.GetGameObject().AddComponent<RectMask2D>();
    for (int i = 0; i < kImages; ++i) {
        const bool listed = i < 20;  // a masked column, some rows past its bottom
        RectTransform& parent = listed ? list : canvas.GetRectTransform();
        RectTransform& rect = parent.GetGameObject().AddChild("image").AddRectTransform();
        rect.SetSizeDelta({140, 70});
        rect.SetAnchoredPosition(listed ? glm::vec2(0, 400 - 80 * i) : glm::vec2(-600 + 160 * (i % 10), -460 + 100 * (i / 10)));
        Image& image = rect.GetGameObject().AddComponent<Image>();
        image.color = Color(1, 1, 1, i % 3 == 0 ? 0.6f : 1.0f);
        if (i % 2 == 0) image.sprite = icon;
    }
}

void RenderFrame(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(static_cast<int>(state.range(0))));
    BuildScene();
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);  // laid out, every buffer grown
    RenderBackend& backend = engine.Rendering().Backend();

    bench::MeasureFrames(state, [&] { backend.RenderFrame(); });
    const int threads = static_cast<int>(state.range(0));
    state.counters["threads"] = threads == 0 ? static_cast<double>(std::thread::hardware_concurrency()) : threads;
    state.counters["target_ms"] = threads == 1 ? 16 : 3;
}

// threads 0: every core; 1: the calling thread alone.
BENCHMARK(RenderFrame)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
