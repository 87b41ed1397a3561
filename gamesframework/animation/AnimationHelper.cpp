/*
 * Animates position, scale or rotation in coroutines that share one shape: check the target and
 * the object, take the start value, await Blend, check the object again and write the exact
 * target. The second check is needed because the object can be destroyed during any frame that
 * Blend waits. The last write is needed because Blend stops once the time is used up, without
 * applying a final factor.
 */
#include "gamesframework/animation/AnimationHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/math/Rotation.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

bool IsFinite(glm::vec3 value) { return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z); }

// A target that is not a number would spread through the transform.
bool FiniteTarget(bool finite, const char* routine) {
    if (!finite)
        platform::EngineLog::Warning(std::string("AnimationHelper.") + routine + ": the target is not a finite number; nothing moves");
    return finite;
}

// Finishing angle minus start angle, reduced to the shorter way round (-180, 180].
float ShorterTurn(float from, float to) {
    // fmod keeps the sign of the difference, so a negative result is first lifted into 0..360.
    // From 350 to 10: -340 becomes 20, a short turn forward. From 10 to 350: 340 is above 180 and
    // becomes -20. A half turn either way gives +180.
    float difference = std::fmod(to - from, 360.0f);
    if (difference < 0.0f) difference += 360.0f;
    return difference > 180.0f ? difference - 360.0f : difference;
}

}  // namespace

float AnimationHelper::ApplyEasing(float completenessRatio, const Curve& curve) {
    // The curve's value is not clamped here, so a curve that goes above 1 carries a move or a
    // scale past its target before the final write brings it back.
    return curve ? curve->Evaluate(completenessRatio) : completenessRatio;
}

bool AnimationHelper::Alive(const platform::Ref<platform::GameObject>& object, const char* routine) {
    if (object) return true;
    platform::EngineLog::Warning(std::string("AnimationHelper.") + routine + ": the object to animate is gone; the routine ends");
    return false;
}

platform::Routine AnimationHelper::Blend(platform::Ref<platform::Object> subject, float time, Curve curve,
                                         std::function<void(float)> apply) {
    float elapsed = 0.0f;
    // Testing before dividing keeps a time of zero away from elapsed / time. With a time of 1 and
    // frames of 0.25 the ratios are 0, 0.25, 0.5 and 0.75, and the loop then ends. A dead subject
    // ends it without a warning; the caller's own check gives that.
    while (elapsed < time && subject) {
        apply(ApplyEasing(elapsed / time, curve));
        elapsed += platform::Time::DeltaTime();
        co_await platform::NextFrame();
    }
}

platform::Routine AnimationHelper::MoveGameObjectToGameObject(platform::Ref<platform::GameObject> objectToMove,
                                                              platform::Ref<platform::GameObject> destiny, float time, Curve curve) {
    constexpr const char* routine = "MoveGameObjectToGameObject";
    if (!Alive(objectToMove, routine) || !Alive(destiny, routine)) co_return;
    const glm::vec3 start = objectToMove->GetTransform().Position();
    const glm::vec3 difference = destiny->GetTransform().Position() - start;
    // The lambda may capture by reference because this routine stays suspended, with its locals
    // alive, until Blend returns.
    co_await Blend(objectToMove, time, std::move(curve),
                   [&](float factor) { objectToMove->GetTransform().SetPosition(start + difference * factor); });
    // The destination is not watched during the blend: if it is destroyed, the object still
    // travels the planned path, and only the final write is skipped.
    if (!Alive(objectToMove, routine) || !Alive(destiny, routine)) co_return;
    // Read again because the destination may have moved; the object then jumps from the end of the
    // old path to the new place.
    objectToMove->GetTransform().SetPosition(destiny->GetTransform().Position());
}

platform::Routine AnimationHelper::MoveGameObjectToPosition(platform::Ref<platform::GameObject> objectToMove, glm::vec3 destiny, float time,
                                                            Curve curve) {
    constexpr const char* routine = "MoveGameObjectToPosition";
    if (!FiniteTarget(IsFinite(destiny), routine) || !Alive(objectToMove, routine)) co_return;
    const glm::vec3 start = objectToMove->GetTransform().Position();
    const glm::vec3 difference = destiny - start;
    co_await Blend(objectToMove, time, std::move(curve),
                   [&](float factor) { objectToMove->GetTransform().SetPosition(start + difference * factor); });
    if (!Alive(objectToMove, routine)) co_return;
    objectToMove->GetTransform().SetPosition(destiny);
}

platform::Routine AnimationHelper::ScaleGameObject(platform::Ref<platform::GameObject> objectToScale, float scaleFactor, float time,
                                                   Curve curve) {
    constexpr const char* routine = "ScaleGameObject";
    if (!FiniteTarget(std::isfinite(scaleFactor), routine) || !Alive(objectToScale, routine)) co_return;
    // A start scale of (2, 2, 2) with a factor of 1.5 heads for (3, 3, 3). A product that
    // overflows to infinity is caught by the finite check of the overload called here.
    co_await ScaleGameObject(objectToScale, objectToScale->GetTransform().LocalScale() * scaleFactor, time, std::move(curve));
}

platform::Routine AnimationHelper::ScaleGameObject(platform::Ref<platform::GameObject> objectToScale, glm::vec3 finalScale, float time,
                                                   Curve curve) {
    constexpr const char* routine = "ScaleGameObject";
    if (!FiniteTarget(IsFinite(finalScale), routine) || !Alive(objectToScale, routine)) co_return;
    const glm::vec3 start = objectToScale->GetTransform().LocalScale();
    const glm::vec3 difference = finalScale - start;
    co_await Blend(objectToScale, time, std::move(curve),
                   [&](float factor) { objectToScale->GetTransform().SetLocalScale(start + difference * factor); });
    if (!Alive(objectToScale, routine)) co_return;
    objectToScale->GetTransform().SetLocalScale(finalScale);
}

platform::Routine AnimationHelper::RotateGameObject(platform::Ref<platform::GameObject> objectToRotate, float finalRotation, float time,
                                                    Curve curve) {
    constexpr const char* routine = "RotateGameObject";
    if (!FiniteTarget(std::isfinite(finalRotation), routine) || !Alive(objectToRotate, routine)) co_return;
    const float start = objectToRotate->GetTransform().EulerAngles().z;
    const float difference = ShorterTurn(start, finalRotation);
    co_await Blend(objectToRotate, time, std::move(curve), [&](float factor) {
        // The clamp keeps a curve that overshoots from turning past the target. Starting at 350
        // with a final angle of 10, the difference is 20, and a factor of 0.5 gives 360, the same
        // direction as 0.
        const float angle = start + difference * std::clamp(factor, 0.0f, 1.0f);
        objectToRotate->GetTransform().SetLocalRotation(platform::Euler(0.0f, 0.0f, angle));
    });
    if (!Alive(objectToRotate, routine)) co_return;
    // start + difference can differ from finalRotation by whole turns, 370 against 10 for example,
    // but both give the same orientation.
    objectToRotate->GetTransform().SetLocalRotation(platform::Euler(0.0f, 0.0f, finalRotation));
}

}  // namespace gamesframework
