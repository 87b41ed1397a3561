#pragma once

#include <memory>

#include "gamesframework/shell/IGameLoadingScreenPresenter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "uiframework/LoadingIndicator.h"

namespace gamesframework {

// The loading screen's view: a fade mask over the scene, two loading pictures and the indicator.
class GameLoadingScreen : public platform::Component, public IGameLoadingScreenPresenter {
public:
    platform::Ref<platform::Image> fadeMask;
    platform::Ref<platform::Image> staticLoadImage;
    platform::Ref<platform::Image> rotatingLoadImage;
    platform::Ref<uiframework::LoadingIndicator> loadingIndicator;

    // Keeps the fade mask's colour as the opaque end of the fade.
    void Awake() override;

    void ChangeLoadingScreen(std::shared_ptr<platform::Sprite> backgroundSprite, std::shared_ptr<platform::Sprite> staticLoadSprite,
                             std::shared_ptr<platform::Sprite> rotatingLoadSprite) override;
    // Blends the fade mask from transparent (0) to its kept colour (1); the value is clamped to 0..1.
    void SetOpacity(float opacity) override;
    void ShowLoadingIndicator(bool visible) override;
    // Shows or hides the loading screen's whole object.
    void SetActive(bool active) override;

private:
    // The colours come from the mask when the component wakes, or at the first fade if that is sooner.
    void CaptureColors(const platform::Image& mask);

    bool colorsCaptured_ = false;
    platform::Color baseColor_{};
    platform::Color transparentColor_{};
};

}  // namespace gamesframework
