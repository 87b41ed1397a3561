/*
 * Carries an object from its origin to the finger and back. Pick records where it was and moves it
 * under the root object, Drag sets its position, and Drop hands it to the callback from Init;
 * MoveToOrigin is a routine that brings it home over several frames. DragAndDropController reads
 * interactable_ before a pick, and it is false during the return. SetPickable works on the
 * collider instead and leaves interactable_ alone.
 */
#include "gamesframework/touch/PickableObject.h"

#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void PickableObject::Awake() {
    collider_ = GetComponent<platform::Collider2D>();
    if (!collider_) {
        platform::EngineLog::Error("PickableObject on '" + GetGameObject().Name() + "' has no 2D collider; it cannot be picked");
    }
}

void PickableObject::Init(DropCallback dropCallback, float endOfScreen, platform::Transform* rootObject) {
    if (!std::isfinite(endOfScreen)) {
        platform::EngineLog::Error("PickableObject.Init on '" + GetGameObject().Name() + "': the end of the screen (" +
                                   std::to_string(endOfScreen) + ") is not a finite number; nothing changed");
        return;
    }
    onDropCallback_ = std::move(dropCallback);
    endOfScreen_ = endOfScreen;
    rootObject_ = rootObject;
    interactable_ = true;
}

void PickableObject::Pick() {
    platform::Transform& transform = GetTransform();
    // Position and parent are read before SetParent changes the parent. Each pick overwrites both,
    // so the origin is that of the latest one.
    originPosition_ = transform.Position();
    lastParent_ = transform.Parent();
    transform.SetParent(rootObject_.Get(), true);
}

void PickableObject::Drag(glm::vec3 position) {
    // If a NaN position became the origin at the next Pick, MoveToOrigin would never end, since
    // its distance test could not succeed.
    if (!Finite(position)) {
        platform::EngineLog::Warning("PickableObject.Drag on '" + GetGameObject().Name() + "': the point is not finite; the object stays");
        return;
    }
    platform::Transform& transform = GetTransform();
    position_ = glm::vec3(position.x, position.y, transform.Position().z);
    transform.SetPosition(position_);
}

void PickableObject::Drop() {
    // The callback may destroy this object, so no member may be touched after it.
    if (onDropCallback_) onDropCallback_(*this);
}

platform::Routine PickableObject::MoveToOrigin() {
    if (!originPosition_) {
        platform::EngineLog::Warning("PickableObject.MoveToOrigin on '" + GetGameObject().Name() +
                                     "': it was never picked, so it has no origin; it stays where it is");
        co_return;
    }
    // The object may be destroyed while the routine is suspended; this Ref must be tested after
    // each wait, before any member is used.
    const platform::Ref<PickableObject> self(this);
    // A copy, so a Pick during the return does not move the target.
    const glm::vec3 origin = *originPosition_;
    interactable_ = false;
    for (;;) {
        platform::Transform& transform = GetTransform();
        const glm::vec3 toOrigin = origin - transform.Position();
        const float distanceSquared = glm::dot(toOrigin, toOrigin);
        // The limit is a squared distance: the loop ends within about 0.32 units, and the
        // SetPosition after it closes the gap.
        if (distanceSquared <= kStopDistanceSquared) break;
        // Never step past the origin: a long frame would otherwise swing the object around it.
        const float distance = std::sqrt(distanceSquared);
        // In a frame of 0.02 seconds the step is 25 * 0.02 = 0.5 units. With 2 units left the
        // object covers a quarter of the way; with 0.4 left it lands on the origin.
        const float step = kReturnSpeed * platform::Time::DeltaTime();
        transform.SetPosition(step >= distance ? origin : transform.Position() + toOrigin * (step / distance));
        co_await platform::NextFrame();
        if (!self) co_return;
    }
    GetTransform().SetPosition(origin);
    interactable_ = true;
}

void PickableObject::DisablePickability() { SetPickable(false, "DisablePickability"); }

void PickableObject::EnablePickability() { SetPickable(true, "EnablePickability"); }

// The operation name serves only the error text, so the log tells which public call failed.
void PickableObject::SetPickable(bool pickable, const char* operation) {
    platform::Collider2D* collider = collider_.Get();
    if (!collider) {
        platform::EngineLog::Error(std::string("PickableObject.") + operation + " on '" + GetGameObject().Name() +
                                   "': it has no 2D collider");
        return;
    }
    collider->SetEnabled(pickable);
}

}  // namespace gamesframework
