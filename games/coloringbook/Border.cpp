/*
 * Fits a sprite to a camera's viewport by scaling and moving its own transform. Start only
 * launches a coroutine, which lets one frame pass and then runs a single fit, so later changes of
 * the screen are not followed. Missing references or empty sizes end the fit with a warning before
 * the transform is touched.
 */
#include "games/coloringbook/Border.h"

#include "platform/assets/Sprite.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/services/DeviceProfile.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void Border::Start() { StartCoroutine(FitAfterAFrame()); }

platform::Routine Border::FitAfterAFrame() {
    co_await platform::NextFrame{};
    Fit();
}

void Border::Fit() {
    const platform::Camera* renderCamera = _renderCamera.Get();
    const platform::Camera* canvas = _canvas.Get();
    const platform::SpriteRenderer* frame = _spriteRenderer.Get();
    if (!renderCamera || !canvas || !frame || !frame->sprite) {
        platform::EngineLog::Warning("Border on '" + GetGameObject().Name() +
                                     "': two cameras and a frame picture are needed; the frame stays");
        return;
    }
    const platform::DeviceProfile& device = platform::EngineServices::Current().Device();
    const glm::vec2 spriteSize = frame->sprite->BoundsSize();
    // These values end up in divisors below, the screen width by way of `aspect`, so a zero would
    // give an infinite or undefined scale.
    if (device.screenWidth <= 0 || device.screenHeight <= 0 || canvas->rect.height <= 0.0f || spriteSize.x <= 0.0f ||
        spriteSize.y <= 0.0f) {
        platform::EngineLog::Warning("Border on '" + GetGameObject().Name() + "': an empty screen, viewport or picture; the frame stays");
        return;
    }
    const auto screenWidth = static_cast<float>(device.screenWidth);
    const auto screenHeight = static_cast<float>(device.screenHeight);
    const platform::Rect& viewport = canvas->rect;
    const float viewHeight = 2.0f * renderCamera->orthographicSize;
    const float viewWidth = viewHeight * screenWidth / screenHeight;
    const float aspect = (viewWidth * viewport.width) / (viewHeight * viewport.height);
    // With an orthographic size of 5, a 1920x1080 screen, a viewport of half the width and height
    // and a 1x1 picture, the view is 17.78 by 10 and `aspect` 1.78. The scale is then 17.78 *
    // 0.528 = 9.39 by 10 * 0.55 = 5.5, half a unit more than the viewport each way.
    GetTransform().SetLocalScale({viewWidth / spriteSize.x * (viewport.width + _borderSize / aspect),
                                  viewHeight / spriteSize.y * (viewport.height + _borderSize), 1.0f});
    const float depth = GetTransform().Position().z;
    glm::vec3 position = renderCamera->ScreenToWorldPoint({viewport.x * screenWidth, viewport.y * screenHeight, depth});
    // The field keeps the divided value.
    _positionOffset.x /= aspect;
    GetTransform().SetPosition(position + _positionOffset);
}

}  // namespace games::coloringbook
