/*
 * Reads world poses off transforms and finds out which transforms moved, by comparing each with
 * the last pose its caller keeps.
 */
#include "platform/physics/Pose.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/EngineLog.h"

namespace platform {

Pose Pose::Of(const Transform& transform) { return Pose{transform.Position(), transform.Rotation()}; }

bool Pose::IsFinite() const {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) && std::isfinite(rotation.x) &&
           std::isfinite(rotation.y) && std::isfinite(rotation.z) && std::isfinite(rotation.w);
}

// Zero and negative zero differ here, so a change between them counts as a move.
bool Pose::Same(const Pose& other) const {
    static_assert(sizeof(Pose) == 7 * sizeof(float), "a pose is seven floats with no padding");
    return std::memcmp(this, &other, sizeof(Pose)) == 0;
}

bool Pose::TakeMoved(const Transform& transform, Pose& shown, std::string_view owner) {
    const Pose now = Of(transform);
    if (now.Same(shown)) return false;
    // Stored before the finite test, so the same bad pose leaves at the comparison above next
    // time; a later finite pose differs from it and counts as moved.
    shown = now;
    if (now.IsFinite()) return true;
    EngineLog::Error(std::string(owner) + " on '" + transform.GetGameObject().Name() +
                     "': the transform is not finite; it stays where it was in the physics world");
    return false;
}

}  // namespace platform
