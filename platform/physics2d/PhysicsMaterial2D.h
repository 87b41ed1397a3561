#pragma once

namespace platform {

// How a 2D collider's surface meets others: friction (0 slides freely) and bounciness (0 no bounce,
// 1 keeps the whole speed). Where two colliders touch, the geometric mean of their frictions and
// the larger bounciness apply.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;

    friend bool operator==(const PhysicsMaterial2D&, const PhysicsMaterial2D&) = default;
};

}  // namespace platform
