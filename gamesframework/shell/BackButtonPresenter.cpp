/*
 * Awake, Show and Hide pass through Ready, which checks the references and captures the image's
 * colour once. Apply then changes the flag, the button and the image together, so they stay in
 * step. A hidden button keeps its object active: it is only transparent and not interactable.
 */
#include "gamesframework/shell/BackButtonPresenter.h"

#include <string>
#include <utility>

#include "platform/util/EngineLog.h"

namespace gamesframework {

void BackButtonPresenter::Awake() { Ready(); }

bool BackButtonPresenter::Ready() {
    if (!buttonImage || !button) {
        platform::EngineLog::Error("BackButtonPresenter on '" + GetGameObject().Name() + "' needs both buttonImage and button");
        return false;
    }
    // The colour must be captured just once, before the first Hide: afterwards the image's alpha
    // is 0, and a second capture would make Show restore a transparent colour.
    if (!initialized_) {
        initialized_ = true;
        imageColor_ = buttonImage->color;
        transparentColor_ = platform::WithAlpha(imageColor_, 0.0f);
        Apply(true, imageColor_);
    }
    return true;
}

void BackButtonPresenter::Show() {
    if (Ready()) Apply(true, imageColor_);
}

void BackButtonPresenter::Hide() {
    if (Ready()) Apply(false, transparentColor_);
}

void BackButtonPresenter::Apply(bool visible, platform::Color color) {
    isVisible_ = visible;
    button->SetInteractable(visible);
    buttonImage->color = color;
}

void BackButtonPresenter::SetSprite(std::shared_ptr<platform::Sprite> image) {
    if (!image) {
        platform::EngineLog::Error("BackButtonPresenter.SetSprite: the sprite is null; the button keeps its picture");
        return;
    }
    // Tests the image alone instead of calling Ready, so the picture can be set without a button
    // reference and without taking the starting state.
    if (!buttonImage) {
        platform::EngineLog::Error("BackButtonPresenter on '" + GetGameObject().Name() + "' has no buttonImage");
        return;
    }
    buttonImage->sprite = std::move(image);
}

}  // namespace gamesframework
