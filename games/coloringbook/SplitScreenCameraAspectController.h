#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

namespace games::coloringbook {

// Keeps the camera on its object at half the screen's width over its height (one half of a split
// screen), whatever its pixel rectangle.
class SplitScreenCameraAspectController : public platform::Component {
public:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Camera> cam_;
};

}  // namespace games::coloringbook
