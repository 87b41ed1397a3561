/*
 * Runs fades as coroutines on this component. FadeIn and FadeOut each start a routine that shows
 * the image, leaves the frame-by-frame alpha to Fade, then sets the exact end value and runs the
 * callback. Flash chains the two by passing the fade-out as the fade-in's callback. Ready guards
 * the image and canvas group before they are used.
 */
#include "gamesframework/visuals/FlashScreen.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void FlashScreen::Start() {
    if (!Ready("Start")) return;
    if (GetTransform().IsChildOf(_flashTexture->GetTransform())) {
        platform::EngineLog::Error("FlashScreen on '" + GetGameObject().Name() +
                                   "': the flash image is on this object or above it, so hiding it would stop the flash; "
                                   "put the image on another object");
        return;
    }
    ShowImage(false);
    _flashTexture->color = _color;
}

void FlashScreen::Flash(std::function<void()> onFinishCallback) {
    // If the fade-in ends early because a part is missing, this callback does not run, so neither
    // the fade-out nor onFinishCallback follows.
    FadeIn([this, onFinishCallback = std::move(onFinishCallback)]() mutable { FadeOut(std::move(onFinishCallback)); });
}

void FlashScreen::FadeIn(std::function<void()> onFinishCallback) { StartCoroutine(FadeInAsync(std::move(onFinishCallback))); }

void FlashScreen::FadeOut(std::function<void()> onFinishCallback) { StartCoroutine(FadeOutAsync(std::move(onFinishCallback))); }

platform::Routine FlashScreen::FadeInAsync(std::function<void()> onFinishCallback) {
    if (!Ready("FadeIn")) co_return;
    ShowImage(true);
    co_await Fade(_fadeInTime, [this](float fraction) { return _fadeIn.Evaluate(fraction); });
    // Checked again because a part can disappear during the frames Fade waits; the callback is
    // then skipped.
    if (!Ready("FadeIn")) co_return;
    // The last curve sample usually falls short of the end: 0.25 seconds at 0.1 per frame samples
    // 0, 0.4 and 0.8 only.
    _canvas->SetAlpha(1.0f);
    if (onFinishCallback) onFinishCallback();
    co_await platform::NextFrame();
}

platform::Routine FlashScreen::FadeOutAsync(std::function<void()> onFinishCallback) {
    if (!Ready("FadeOut")) co_return;
    ShowImage(true);
    co_await Fade(_fadeOutTime, [this](float fraction) { return 1.0f - _fadeOut.Evaluate(fraction); });
    if (!Ready("FadeOut")) co_return;
    _canvas->SetAlpha(0.0f);
    // Hidden before the callback, so a fade started from the callback is not hidden again by this
    // one.
    ShowImage(false);
    if (onFinishCallback) onFinishCallback();
    co_await platform::NextFrame();
}

platform::Routine FlashScreen::Fade(float seconds, std::function<float(float)> alphaAt) {
    // Also false for a time that is not a number: no curve part, the fade ends at once.
    if (!(seconds > 0.0f)) co_return;
    // The step is added after the wait, so it uses the delta time of the frame just begun.
    for (float t = 0.0f; t <= seconds; t += platform::Time::DeltaTime()) {
        platform::CanvasGroup* canvas = _canvas.Get();
        if (!canvas || !_flashTexture) co_return;  // the caller reports it
        canvas->SetAlpha(alphaAt(t / seconds));
        co_await platform::NextFrame();
    }
}

bool FlashScreen::Ready(const char* operation) const {
    if (_flashTexture && _canvas) return true;
    // With both parts missing, the flash image is the one named.
    platform::EngineLog::Error(std::string("FlashScreen.") + operation + ": '" + GetGameObject().Name() + "' has no " +
                               (_flashTexture ? "canvas group" : "flash image") + "; nothing fades");
    return false;
}

void FlashScreen::ShowImage(bool visible) const { _flashTexture->GetGameObject().SetActive(visible); }

}  // namespace gamesframework
