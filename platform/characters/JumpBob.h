#pragma once

namespace platform {

// The dip of a first-person camera when its character lands: down by BobAmount over BobDuration,
// then back up over as long again.
class JumpBob {
public:
    float BobDuration = 0.2f;
    float BobAmount = 0.1f;

    // Starts a dip (again from the top when one runs).
    void DoBobCycle() { elapsed_ = 0.0f; }
    void Advance(float deltaTime);
    // How far below its rest height the camera is now.
    float Offset() const;

private:
    float elapsed_ = -1.0f;  // negative: no dip
};

}  // namespace platform
