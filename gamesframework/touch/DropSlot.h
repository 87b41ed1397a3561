#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider2D;
}  // namespace platform

namespace gamesframework {

class PickableObject;

// A place pickable objects can be dropped on. Needs a 2D collider on its object, found when it wakes
// (add the collider first); without one it logs an error and nothing is ever dropped inside it.
class DropSlot : public platform::Component {
public:
    std::string _tag;  // the slot's kind

    void Awake() override;

    const std::string& GetTag() const { return _tag; }
    void SetOccupiedObject(PickableObject& obj);
    void RemoveOccupiedObject();
    bool IsOccupied() const;
    // Whether the axis-aligned bounds of the two colliders intersect; false when either is missing.
    bool IsDroppedInside(const PickableObject& dropped) const;
    bool IsOccupiedByPickableObject(const PickableObject& obj) const;

private:
    platform::Ref<platform::Collider2D> collider_;
    platform::Ref<PickableObject> attachedObject_;
};

}  // namespace gamesframework
