/*
 * Fading works on the alpha of one mask image: its colour is stored once in an opaque and a clear
 * form, and SetOpacity blends between the two. References are looked up through Required, which
 * logs an unset field, so a screen with one part missing skips that part and the others still
 * work.
 */
#include "gamesframework/shell/GameLoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

// The referred object, or null with a log line naming the field that is not set.
template <class T>
T* Required(const platform::Ref<T>& field, const char* fieldName, const platform::Component& owner) {
    T* object = field.Get();
    if (!object) {
        platform::EngineLog::Error("GameLoadingScreen on '" + owner.GetGameObject().Name() + "' has no " + fieldName);
    }
    return object;
}

void ReplaceSprite(const platform::Ref<platform::Image>& image, const char* fieldName, std::shared_ptr<platform::Sprite> sprite,
                   const platform::Component& owner) {
    // A null sprite keeps the present picture. It is tested before Required, so an unset image is
    // not logged when there is nothing to put in it.
    if (!sprite) return;
    if (platform::Image* target = Required(image, fieldName, owner)) target->sprite = std::move(sprite);
}

}  // namespace

void GameLoadingScreen::Awake() {
    if (platform::Image* mask = Required(fadeMask, "fadeMask", *this)) CaptureColors(*mask);
}

void GameLoadingScreen::CaptureColors(const platform::Image& mask) {
    // The first capture wins, so later changes to the mask's colour do not alter the stored pair.
    // The mask's own alpha is ignored: one that starts at 0.5 still becomes fully opaque at
    // opacity 1.
    if (colorsCaptured_) return;
    baseColor_ = platform::WithAlpha(mask.color, 1.0f);
    transparentColor_ = platform::WithAlpha(mask.color, 0.0f);
    colorsCaptured_ = true;
}

void GameLoadingScreen::ChangeLoadingScreen(std::shared_ptr<platform::Sprite> backgroundSprite,
                                            std::shared_ptr<platform::Sprite> staticLoadSprite,
                                            std::shared_ptr<platform::Sprite> rotatingLoadSprite) {
    ReplaceSprite(fadeMask, "fadeMask", std::move(backgroundSprite), *this);
    ReplaceSprite(staticLoadImage, "staticLoadImage", std::move(staticLoadSprite), *this);
    ReplaceSprite(rotatingLoadImage, "rotatingLoadImage", std::move(rotatingLoadSprite), *this);
}

void GameLoadingScreen::SetOpacity(float opacity) {
    // NaN needs its own test because std::clamp would return it unchanged, its comparisons being
    // false; infinities are clamped like other values.
    if (std::isnan(opacity)) {
        platform::EngineLog::Error("GameLoadingScreen.SetOpacity: the opacity is not a number; the mask is unchanged");
        return;
    }
    platform::Image* mask = Required(fadeMask, "fadeMask", *this);
    if (!mask) return;
    // SetOpacity may be called before Awake; capturing here too means the blend below never uses
    // unset colours.
    CaptureColors(*mask);
    // An opacity of 1.7 counts as 1 and -0.2 as 0; 0.25 gives the mask an alpha of 0 + (1 - 0) *
    // 0.25 = 0.25.
    const float t = std::clamp(opacity, 0.0f, 1.0f);
    // Written as a + (b - a) * t so the shared r, g, b stay exact.
    mask->color = transparentColor_ + (baseColor_ - transparentColor_) * t;
}

void GameLoadingScreen::ShowLoadingIndicator(bool visible) {
    if (uiframework::LoadingIndicator* indicator = Required(loadingIndicator, "loadingIndicator", *this)) {
        indicator->SetVisible(visible);
    }
}

// Switches the object this component sits on; the mask's colour is not written, so the last
// opacity still holds when the screen is activated again.
void GameLoadingScreen::SetActive(bool active) { GetGameObject().SetActive(active); }

}  // namespace gamesframework
