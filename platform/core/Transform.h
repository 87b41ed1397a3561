#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;
class TransformWatcher;
struct ObjectLife;

// Position, rotation and scale of a game object, local to its parent, with world conversions.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }
    // For Ref<Transform>: alive while this transform is the object's transform (a RectTransform that
    // replaces it, or the object's destruction, ends it).
    const std::shared_ptr<ObjectLife>& Life() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    // Virtual: a RectTransform derives its anchored position from the local position.
    virtual void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // World scale as the product of the scales up the chain (exact without rotated non-uniform parents).
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    // Directions ignore scale; vectors do not.
    glm::vec3 TransformDirection(glm::vec3 direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const { return glm::inverse(Rotation()) * direction; }
    glm::vec3 TransformVector(glm::vec3 vector) const;
    glm::vec3 InverseTransformVector(glm::vec3 vector) const;

    void Translate(glm::vec3 offset) { SetPosition(Position() + offset); }
    void Rotate(glm::vec3 eulerDegrees);
    void LookAt(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));

    Transform* Parent() const;
    // Moves the object under a new parent (null: a root of its scene); with worldPositionStays the
    // world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    Transform* Find(std::string_view name) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // A watcher stays until it is removed; a RectTransform that replaces this one takes it over.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

protected:
    // Hierarchy notifications, sent by the game object: the parent changed (after the move), an
    // ancestor's parent changed, or the list of children changed (a child added, removed, moved among
    // its siblings, shown or hidden). A plain transform passes a move down to its children, so the UI
    // objects below it hear of it.
    virtual void OnParentChanged() { NotifyChildrenOfAncestorMove(); }
    virtual void OnAncestorParentChanged() { NotifyChildrenOfAncestorMove(); }
    virtual void OnChildrenChanged() {}
    // Takes over the local pose and the watchers of the transform this one replaces.
    void TakeOverPose(Transform& other);

private:
    friend class GameObject;

    void MarkWorldDirty();
    void NotifyChildrenOfAncestorMove() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
    mutable std::shared_ptr<ObjectLife> life_;  // made on the first Ref
    std::vector<TransformWatcher*> watchers_;
};

}  // namespace platform
