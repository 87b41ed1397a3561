/*
 * Drives the presenter's opacity from the real-time clock, so a fade lasts about the same time
 * whatever the frame rate. Construct has to supply the presenter first, or the other methods fail
 * with std::logic_error. FadeIn and FadeOut are coroutines that set an opacity, wait a frame and
 * measure again. Neither calls SetActive, so switching the screen's object on and off is left to
 * the caller.
 */
#include "gamesframework/shell/GameLoadingScreenController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Time.h"

namespace gamesframework {
namespace {

// With FADE_TIME at 0.25, 0.1 s gives 0.4. A slow frame at 0.4 s gives 1.6, clamped to 1, the
// value that ends both fade loops.
float ElapsedFraction(double start) {
    const double elapsed = platform::Time::RealtimeSinceStartup() - start;
    return std::clamp(static_cast<float>(elapsed / GameLoadingScreenController::FADE_TIME), 0.0f, 1.0f);
}

}  // namespace

void GameLoadingScreenController::Construct(IGameLoadingScreenPresenter& gameLoadingScreenPresenter) {
    presenter_ = &gameLoadingScreenPresenter;
}

void GameLoadingScreenController::SetActive(bool active) {
    if (!presenter_) throw std::logic_error("GameLoadingScreenController: no presenter was injected");
    presenter_->SetActive(active);
}

platform::Task<> GameLoadingScreenController::FadeIn(bool skipFade) {
    if (!presenter_) throw std::logic_error("GameLoadingScreenController: no presenter was injected");
    const double start = platform::Time::RealtimeSinceStartup();
    float opacity = 0.0f;
    presenter_->SetOpacity(opacity);
    // skipFade passes over the loop, so no frame is awaited and the opacity jumps from 0 to 1.
    while (opacity < 1.0f && !skipFade) {
        opacity = ElapsedFraction(start);
        presenter_->SetOpacity(opacity);
        co_await platform::NextFrame{};
    }
    presenter_->SetOpacity(1.0f);
    presenter_->ShowLoadingIndicator(true);
}

platform::Task<> GameLoadingScreenController::FadeOut(bool skipFade) {
    if (!presenter_) throw std::logic_error("GameLoadingScreenController: no presenter was injected");
    presenter_->ShowLoadingIndicator(false);
    const double start = platform::Time::RealtimeSinceStartup();
    float opacity = 1.0f;
    presenter_->SetOpacity(opacity);
    while (opacity > 0.0f && !skipFade) {
        opacity = 1.0f - ElapsedFraction(start);
        presenter_->SetOpacity(opacity);
        co_await platform::NextFrame{};
    }
    presenter_->SetOpacity(0.0f);
}

}  // namespace gamesframework
