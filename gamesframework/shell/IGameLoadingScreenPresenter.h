#pragma once

#include <memory>

#include "platform/assets/Sprite.h"

namespace gamesframework {

// The full-screen loading screen shown between scenes.
class IGameLoadingScreenPresenter {
public:
    virtual ~IGameLoadingScreenPresenter() = default;
    // Each picture given replaces its image; a null one leaves it.
    virtual void ChangeLoadingScreen(std::shared_ptr<platform::Sprite> backgroundSprite, std::shared_ptr<platform::Sprite> staticLoadSprite,
                                     std::shared_ptr<platform::Sprite> rotatingLoadSprite) = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual void ShowLoadingIndicator(bool visible) = 0;
    virtual void SetActive(bool active) = 0;
};

}  // namespace gamesframework
