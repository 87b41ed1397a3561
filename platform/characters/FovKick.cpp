/*
 * Ramps a share between 0 and 1 and adds that part of FOVIncrease to the original angle.
 */
#include "platform/characters/FovKick.h"

#include <algorithm>

namespace platform {

void FovKick::Setup(float originalFieldOfView) {
    originalFieldOfView_ = originalFieldOfView;
    share_ = 0.0f;
}

float FovKick::FieldOfView(bool kicked, float deltaTime) {
    const float time = kicked ? TimeToIncrease : TimeToDecrease;
    // A time of zero or less goes the whole way at once.
    const float change = time > 0.0f ? deltaTime / time : 1.0f;
    share_ = std::clamp(share_ + (kicked ? change : -change), 0.0f, 1.0f);
    return originalFieldOfView_ + FOVIncrease * share_;
}

}  // namespace platform
