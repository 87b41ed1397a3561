#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

namespace games::coloringbook {

// Widens the view of screens between 4:3 and 16:9 so they show what a 16:9 screen shows across.
class CameraScaler : public platform::Component {
public:
    static constexpr float MINIMUM_ASPECT = 4.0f / 3.0f;
    static constexpr float MAXIMUM_ASPECT = 16.0f / 9.0f;

    platform::Ref<platform::Camera> _mainCamera;

    void Awake() override;
};

}  // namespace games::coloringbook
