#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Collider2D;
class Transform;
}  // namespace platform

namespace gamesframework {

// An object that fingers can pick, drag and drop. Needs a 2D collider on its object, found when it
// wakes (add the collider first); without one it logs an error and rays never find it.
class PickableObject : public platform::Component {
public:
    using DropCallback = std::function<void(PickableObject&)>;

    void Awake() override;

    platform::Collider2D* Collider() const { return collider_.Get(); }
    // False while the object travels back to its origin.
    bool Interactable() const { return interactable_; }

    // Keeps the drop callback (may be empty), the end of the screen (for subclasses) and the parent the
    // object goes under while picked (null: the scene's root), and makes the object interactable.
    // A non-finite end of the screen is refused with an error and changes nothing.
    void Init(DropCallback dropCallback, float endOfScreen, platform::Transform* rootObject);

    // Remembers the world position as the origin and the current parent, then moves under the root
    // object, keeping the world position.
    virtual void Pick();
    // Moves to (x, y) of the point, keeping its own z. A point that is not finite is refused with a warning.
    void Drag(glm::vec3 position);
    // Calls the drop callback, if one is set.
    virtual void Drop();
    // Travels to the origin at 25 units a second, each step at most the distance left, then lands on
    // it exactly and is interactable again. The parent is not restored. Without a Pick first there is
    // no origin: a warning, and the object stays where it is.
    virtual platform::Routine MoveToOrigin();
    // Hooks for subclasses.
    virtual void BackToOrigin() {}
    virtual void Reorder() {}

    // Turns the collider off (rays pass through the object) or on again.
    void DisablePickability();
    void EnablePickability();

protected:
    float EndOfScreen() const { return endOfScreen_; }
    platform::Transform* RootObject() const { return rootObject_.Get(); }
    std::optional<glm::vec3> OriginPosition() const { return originPosition_; }
    platform::Transform* LastParent() const { return lastParent_.Get(); }
    // Where the last Drag put the object.
    glm::vec3 DragPosition() const { return position_; }

private:
    static constexpr float kReturnSpeed = 25.0f;         // units a second
    static constexpr float kStopDistanceSquared = 0.1f;  // the origin counts as reached inside this

    // Sets the collider's enabled flag; an error when there is no collider.
    void SetPickable(bool pickable, const char* operation);

    platform::Ref<platform::Collider2D> collider_;
    bool interactable_ = true;
    DropCallback onDropCallback_;
    platform::Ref<platform::Transform> rootObject_;
    float endOfScreen_ = 0.0f;
    std::optional<glm::vec3> originPosition_;
    platform::Ref<platform::Transform> lastParent_;
    glm::vec3 position_{0.0f};
};

}  // namespace gamesframework
