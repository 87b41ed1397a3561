/*
 * Sizes a progress bar from its starting width and fades the cover out. Awake must run before
 * UpdateProgress, because it records the full size that progress is multiplied by.
 */
#include "games/voxel/ui/LoadingScreenController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void LoadingScreenController::Awake() {
    platform::Image* bar = _progressImage.Get();
    if (!bar) {
        platform::EngineLog::Warning("LoadingScreenController on '" + GetGameObject().Name() + "' has no progress image; no bar is shown");
        return;
    }
    // Read before the bar is emptied; afterwards the full width would be lost.
    initialScale_ = bar->GetGameObject().GetRectTransform()->SizeDelta();
    currentScale_ = {0.0f, initialScale_.y};
    ApplyBarSize();
}

void LoadingScreenController::UpdateProgress(float progress) {
    // NaN has to be caught here because clamp would pass it through to the bar's width.
    if (std::isnan(progress)) {
        platform::EngineLog::Warning("LoadingScreenController.UpdateProgress needs a number; the bar is left as it is");
        return;
    }
    // Scaled from the full width, not the current one, so calls do not compound: 0.25 of 400 is
    // 100.
    currentScale_.x = initialScale_.x * std::clamp(progress, 0.0f, 1.0f);
    ApplyBarSize();
}

platform::Routine LoadingScreenController::Fadeout(float time) {
    float elapsed = 0.0f;
    // A time of zero or less skips the loop, so the division is not reached and the cover goes off
    // at once. With a time of 2, alpha is 0.75 after half a second.
    while (elapsed < time) {
        SetGroupAlpha(1.0f - elapsed / time);
        elapsed += platform::Time::DeltaTime();
        co_await platform::NextFrame{};
    }
    SetGroupAlpha(0.0f);
    GetGameObject().SetActive(false);
}

void LoadingScreenController::ApplyBarSize() {
    if (platform::Image* bar = _progressImage.Get()) bar->GetGameObject().GetRectTransform()->SetSizeDelta(currentScale_);
}

void LoadingScreenController::SetGroupAlpha(float alpha) {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

}  // namespace games::voxel
