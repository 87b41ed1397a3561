/*
 * Places a two-circle ring at a screen point and runs its alpha fades as coroutines. Show and Hide
 * share currentFade_, and each stops the running fade before starting its own, so two fades do not
 * compete over the alpha. SetAlpha is the one place where a fade reaches the images, while
 * UpdateProgress changes scale alone.
 */
#include "games/voxel/ui/LongPressFeedBackController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

namespace {

constexpr float kShownAlpha = 0.5f;
constexpr float kFadeTime = 0.1f;

}  // namespace

void LongPressFeedBackController::Show(glm::vec2 position) {
    // A fade left over from Hide would switch the object off when it completes, even after this
    // call, so it must be stopped first.
    StopCoroutine(currentFade_);
    GetGameObject().SetActive(true);
    SetScreenPosition(position);
    if (platform::Image* inner = _innerCircleImage.Get()) inner->GetTransform().SetLocalScale(glm::vec3(0.0f));
    currentFade_ = StartCoroutine(Fade(0.0f, kShownAlpha, kFadeTime, {}));
}

void LongPressFeedBackController::Hide() {
    if (!IsActiveAndEnabled()) return;
    StopCoroutine(currentFade_);
    const platform::Image* outer = _outerCircleImage.Get();
    const float alpha = outer ? outer->color.a : 0.0f;
    currentFade_ = StartCoroutine(Fade(alpha, 0.0f, kFadeTime, [this] { GetGameObject().SetActive(false); }));
}

void LongPressFeedBackController::UpdateProgress(float progress) {
    scale_ = glm::vec3(progress);
    if (platform::Image* inner = _innerCircleImage.Get()) inner->GetTransform().SetLocalScale(scale_);
}

void LongPressFeedBackController::SetScreenPosition(glm::vec2 position) {
    platform::Transform& ring = GetTransform();
    // A canvas takes precedence over the camera; the point then becomes a local position at depth
    // 0.
    if (const platform::RectTransform* canvas = _canvasTransform.Get()) {
        glm::vec2 local(0.0f);
        platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, position, nullptr, local);
        ring.SetLocalPosition({local, 0.0f});
        return;
    }
    const platform::Camera* camera = _uiCamera.Get();
    if (!camera) {
        platform::EngineLog::Warning("LongPressFeedBackController on '" + GetGameObject().Name() +
                                     "' has neither a canvas nor a camera; the ring stays where it is");
        return;
    }
    position_ = camera->ScreenToWorldPoint({position, 0.0f});
    // The point was converted with z 0, so the ring's own depth is put back to keep it on its
    // plane.
    position_.z = ring.Position().z;
    ring.SetPosition(position_);
}

platform::Routine LongPressFeedBackController::Fade(float initial, float final, float time, std::function<void()> complete) {
    float elapsed = initial * time;
    SetAlpha(initial);
    while (elapsed < time) {
        SetAlpha(elapsed / time * final);
        elapsed += platform::Time::DeltaTime();
        co_await platform::NextFrame{};
    }
    // The loop ends once elapsed reaches time, usually without having set the end value exactly.
    SetAlpha(final);
    if (complete) complete();
}

void LongPressFeedBackController::SetAlpha(float alpha) {
    // Only the alpha of auxColor_ changes; its red, green and blue stay 1, so both images become
    // white.
    auxColor_.a = alpha;
    if (platform::Image* outer = _outerCircleImage.Get()) outer->color = auxColor_;
    if (platform::Image* inner = _innerCircleImage.Get()) inner->color = auxColor_;
}

}  // namespace games::voxel
