/*
 * Remembers which pickable object occupies the slot and tests whether an object overlaps it.
 * DragAndDropController makes that test after a drop, then sets or clears the occupant.
 */
#include "gamesframework/touch/DropSlot.h"

#include "gamesframework/touch/PickableObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void DropSlot::Awake() {
    collider_ = GetComponent<platform::Collider2D>();
    if (!collider_) {
        platform::EngineLog::Error("DropSlot on '" + GetGameObject().Name() + "' has no 2D collider; nothing can be dropped inside it");
    }
    // An occupant set before the slot wakes is forgotten here.
    attachedObject_ = nullptr;
}

// Replaces an earlier occupant without notifying it.
void DropSlot::SetOccupiedObject(PickableObject& obj) { attachedObject_ = &obj; }

void DropSlot::RemoveOccupiedObject() { attachedObject_ = nullptr; }

bool DropSlot::IsOccupied() const { return attachedObject_ != nullptr; }

// Compares boxes, not shapes: two round colliders can pass when only the corners of their bounds
// overlap.
bool DropSlot::IsDroppedInside(const PickableObject& dropped) const {
    const platform::Collider2D* own = collider_.Get();
    const platform::Collider2D* other = dropped.Collider();
    return own && other && own->Bounds().Intersects(other->Bounds());
}

bool DropSlot::IsOccupiedByPickableObject(const PickableObject& obj) const { return attachedObject_.Get() == &obj; }

}  // namespace gamesframework
