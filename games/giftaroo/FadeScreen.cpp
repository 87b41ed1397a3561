/*
 * Fades a picture out over the whole screen: Update turns elapsed time into progress from 0 to 1,
 * and LateUpdate draws with the alpha that remains. Nothing is drawn before Start, and the
 * component disables itself at the end.
 */
#include "games/giftaroo/FadeScreen.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/math/Rect.h"
#include "platform/rendering/Graphics.h"

namespace games::giftaroo {

void FadeScreen::Start() { fadeAway_ = true; }

void FadeScreen::Update() {
    if (!fadeAway_) return;
    if (timerFade <= 0.0f) {
        tempTime_ = 1.0f;  // no time to fade over: done at once
    } else {
        if (time_ < timerFade) time_ += platform::Time::DeltaTime();
        // With timerFade 5, two seconds give 0.4 and so an alpha of 0.6; the clamp catches a last
        // frame that overshoots.
        tempTime_ = std::clamp(time_ / timerFade, 0.0f, 1.0f);
    }
    if (tempTime_ >= 1.0f) SetEnabled(false);
}

void FadeScreen::LateUpdate() {
    if (!fadeAway_ || !imageFade) return;
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    platform::Color color(1.0f);
    color.a = 1.0f - tempTime_;
    platform::Graphics::DrawTexture(
        platform::Rect(0.0f, 0.0f, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)), imageFade, color);
}

}  // namespace games::giftaroo
