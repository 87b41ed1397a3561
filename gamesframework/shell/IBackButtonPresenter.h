#pragma once

#include <memory>

#include "platform/assets/Sprite.h"

namespace gamesframework {

// The on-screen back button.
class IBackButtonPresenter {
public:
    virtual ~IBackButtonPresenter() = default;
    virtual bool IsVisible() const = 0;
    // Visible and pressable.
    virtual void Show() = 0;
    // Fully transparent and not pressable; the button stays in place.
    virtual void Hide() = 0;
    virtual void SetSprite(std::shared_ptr<platform::Sprite> image) = 0;
};

}  // namespace gamesframework
