#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {
class BoolVariable;
}

namespace platform {
class Animator;
class Camera;
class Rigidbody2D;
}  // namespace platform

namespace games::giftaroo {

// Runs the character left and right after the keys' horizontal axis or the first finger.
class MobileTouchMovement : public platform::Component {
public:
    static constexpr const char* kHorizontalAxis = "Horizontal";

    float moveSpeed = 150.0f;
    platform::Ref<platform::Rigidbody2D> character;
    platform::Ref<platform::Camera> mainCamera;
    std::shared_ptr<gamesframework::BoolVariable> isPaused;

    void Awake() override;
    void Update() override;

private:
    void Stop(platform::Rigidbody2D& body);
    // Towards the finger's x, or onto it when one step would pass it.
    void FollowFinger(platform::Rigidbody2D& body, float screenX, float screenY);
    void Fire(const char* trigger);
    void Reset(const char* trigger);

    platform::Ref<platform::Animator> animator_;
};

}  // namespace games::giftaroo
