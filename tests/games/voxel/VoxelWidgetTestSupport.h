#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/StandaloneInputModule.h"
#include "ui/UiTestSupport.h"

namespace games::voxel::testing {

inline std::shared_ptr<platform::Sprite> WhiteSprite() {
    auto texture = std::make_shared<platform::Texture2D>("White", 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    return platform::Sprite::Create(std::move(texture));
}

// Widgets built by a scene recipe on an overlay canvas of the screen's size (one canvas unit per
// pixel), with an event system, and stepped with a chosen fixed dt.
class WidgetTest : public platform::testing::UiTest {
protected:
    // Loads a scene whose recipe makes the canvas and then calls `build` with it.
    void LoadWidgets(std::function<void(platform::GameObject& canvas)> build) {
        const std::string scene = "Widgets" + std::to_string(++scenes_);
        engine().Scenes().Register(scene, [build = std::move(build)](platform::SceneBuilder& builder) {
            platform::GameObject& events = builder.CreateObject("EventSystem");
            events.AddComponent<platform::EventSystem>();
            events.AddComponent<platform::StandaloneInputModule>();
            platform::GameObject& canvas = builder.CreateObject("Canvas");
            canvas.AddComponent<platform::Canvas>();
            canvas.AddComponent<platform::GraphicRaycaster>();
            build(canvas);
        });
        engine().GetSceneManager().LoadSceneAsync(scene);
        Frame();
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine().Step(dt);
    }

    // A finger pressed and released at the centre of the rectangle, one frame each.
    void TapOn(const platform::RectTransform& rect) {
        const glm::vec2 point = platform::RectTransformUtility::WorldToScreenPoint(nullptr, rect.Position());
        engine().GetInput().InjectTouch(0, platform::TouchPhase::Began, point);
        Frame();
        engine().GetInput().InjectTouch(0, platform::TouchPhase::Ended, point);
        Frame();
    }

    float dt = 0.125f;  // a binary fraction, so the interpolation steps add up exactly

private:
    int scenes_ = 0;
};

}  // namespace games::voxel::testing
