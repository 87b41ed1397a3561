#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Texture2D;
}

namespace games::giftaroo {

// A full-screen fade-in over the scene: the picture covers everything drawn by the cameras and
// clears over `timerFade` seconds. The overlay canvases are drawn above it.
class FadeScreen : public platform::Component {
public:
    std::shared_ptr<platform::Texture2D> imageFade;
    float timerFade = 5.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    bool FadeAway() const { return fadeAway_; }
    float Progress() const { return tempTime_; }

private:
    bool fadeAway_ = false;
    float tempTime_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace games::giftaroo
