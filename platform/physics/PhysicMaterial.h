#pragma once

namespace platform {

// How a collider's surface meets others: friction (0 slides freely) and bounciness (0 no bounce, 1
// keeps the whole speed). Where two colliders touch, the averages of their frictions and of their
// bouncinesses apply.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;

    friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

}  // namespace platform
