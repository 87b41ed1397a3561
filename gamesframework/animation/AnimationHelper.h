#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {

// Routines that animate one property of an object over `time` seconds of scaled game time and end on
// the exact target value. Start values are taken at the routine's first step. Each frame while the
// elapsed time is below `time`, the value written is start + difference × factor, where the factor is
// the curve's value at elapsed / time (the ratio itself without a curve); a `time` of zero or less
// writes the final value at once. An object destroyed while the routine runs ends it with a warning.
class AnimationHelper {
public:
    AnimationHelper() = delete;

    using Curve = std::optional<platform::AnimationCurve>;

    // Heads for where `destiny` is at the first step; ends on where it is at the end.
    static platform::Routine MoveGameObjectToGameObject(platform::Ref<platform::GameObject> objectToMove,
                                                        platform::Ref<platform::GameObject> destiny, float time,
                                                        Curve curve = std::nullopt);
    // World position.
    static platform::Routine MoveGameObjectToPosition(platform::Ref<platform::GameObject> objectToMove, glm::vec3 destiny, float time,
                                                      Curve curve = std::nullopt);
    // Local scale, to the start scale × scaleFactor.
    static platform::Routine ScaleGameObject(platform::Ref<platform::GameObject> objectToScale, float scaleFactor, float time,
                                             Curve curve = std::nullopt);
    static platform::Routine ScaleGameObject(platform::Ref<platform::GameObject> objectToScale, glm::vec3 finalScale, float time,
                                             Curve curve = std::nullopt);
    // Local rotation about z, from the z angle of the world rotation, the shorter way round, with the
    // factor clamped to 0..1; ends on finalRotation about z with x and y at 0.
    static platform::Routine RotateGameObject(platform::Ref<platform::GameObject> objectToRotate, float finalRotation, float time,
                                              Curve curve = std::nullopt);

    // The common step over any object: while elapsed < time and the subject lives, apply(factor) and
    // wait a frame. The caller writes the final value when it returns (after checking the subject).
    static platform::Routine Blend(platform::Ref<platform::Object> subject, float time, Curve curve, std::function<void(float)> apply);

private:
    static float ApplyEasing(float completenessRatio, const Curve& curve);
    // False, with a warning naming the routine, when the object is gone.
    static bool Alive(const platform::Ref<platform::GameObject>& object, const char* routine);
};

}  // namespace gamesframework
