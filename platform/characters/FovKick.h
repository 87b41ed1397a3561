#pragma once

namespace platform {

// Widens a first-person camera's field of view while its character runs: by FOVIncrease degrees,
// reached over TimeToIncrease seconds, and back over TimeToDecrease once it walks again.
class FovKick {
public:
    float FOVIncrease = 3.0f;
    float TimeToIncrease = 1.0f;
    float TimeToDecrease = 1.0f;

    void Setup(float originalFieldOfView);
    // The field of view after `deltaTime` of running (kicked) or walking.
    float FieldOfView(bool kicked, float deltaTime);

private:
    float originalFieldOfView_ = 60.0f;
    float share_ = 0.0f;  // of the increase
};

}  // namespace platform
