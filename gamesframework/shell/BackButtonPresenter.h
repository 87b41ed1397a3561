#pragma once

#include <memory>

#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gamesframework {

// The back button's view. It starts visible and pressable and keeps the image's colour for Show.
// That starting state is taken when the component wakes, or at the first Show or Hide if that comes
// sooner, so a Hide that arrives before Start is not undone.
class BackButtonPresenter : public platform::Component, public IBackButtonPresenter {
public:
    platform::Ref<platform::Image> buttonImage;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::GameObject> buttonObject;

    void Awake() override;

    bool IsVisible() const override { return isVisible_; }
    void Show() override;
    void Hide() override;
    // A null sprite is refused; the button keeps its picture.
    void SetSprite(std::shared_ptr<platform::Sprite> image) override;

private:
    // True when both references are set; the first time, also takes the starting state.
    bool Ready();
    void Apply(bool visible, platform::Color color);

    bool initialized_ = false;
    bool isVisible_ = true;
    platform::Color imageColor_{};
    platform::Color transparentColor_{};
};

}  // namespace gamesframework
