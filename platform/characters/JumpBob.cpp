/*
 * Runs a timer through two equal halves and shapes it into a triangular dip: 0.3 s with the
 * default values gives 0.05.
 */
#include "platform/characters/JumpBob.h"

namespace platform {

void JumpBob::Advance(float deltaTime) {
    if (elapsed_ < 0.0f) return;
    elapsed_ += deltaTime;
    if (elapsed_ >= 2.0f * BobDuration) elapsed_ = -1.0f;
}

float JumpBob::Offset() const {
    if (elapsed_ < 0.0f || BobDuration <= 0.0f) return 0.0f;
    const float t = elapsed_ / BobDuration;
    return BobAmount * (t < 1.0f ? t : 2.0f - t);
}

}  // namespace platform
