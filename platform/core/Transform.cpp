/*
 * Stores a local pose and derives the world pose from it through a lazily computed matrix. Setters
 * change the local values and mark the matrix dirty down the hierarchy; LocalToWorldMatrix
 * recomputes it on demand, cleaning the ancestors on the way. World setters convert into the
 * parent's space and then go through the local setters. The hierarchy itself lives in the game
 * objects, which this code reads for parents and children.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/TransformWatcher.h"
#include "platform/math/Rotation.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// An axis divided by zero gives zero rather than infinity, so a flattened parent cannot put
// infinite or NaN values into a child's scale.
glm::vec3 SafeDivide(glm::vec3 value, glm::vec3 by) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) result[i] = by[i] == 0.0f ? 0.0f : value[i] / by[i];
    return result;
}

}  // namespace

// Whoever still shares the life record can see the end of this transform without touching its
// memory.
Transform::~Transform() {
    if (life_) life_->alive = false;
}

const std::shared_ptr<ObjectLife>& Transform::Life() const {
    if (!life_) life_ = std::make_shared<ObjectLife>();
    return life_;
}

void Transform::TakeOverPose(Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // Moved before the marking below, so the watchers are told of the change by this transform.
    watchers_ = std::move(other.watchers_);
    worldDirty_ = false;  // so the marking reaches the children, whose cached matrices came from the old transform
    MarkWorldDirty();
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Kept at unit length so that repeated turns do not build up rounding error, which would creep
    // into the matrix as scale.
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return platform::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(Euler(degrees)); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = Parent();
    // Ends in the virtual SetLocalPosition, so a derived transform also learns of moves made in
    // world space.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = Parent();
    // World rotation is parent times local, so the parent's part is taken off on the left. With a
    // parent turned 30 degrees about y, asking for 90 about y stores 60.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return platform::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

// The second marking stops at once if the matrix is still dirty from the first, so watchers that
// do not read the pose in between are told once.
void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation
        // and position (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
        glm::mat4 local =
            glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        const Transform* parent = Parent();
        // Asking the parent for its matrix cleans the whole chain above first, which keeps the
        // rule MarkWorldDirty relies on.
        localToWorld_ = parent ? parent->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const { return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f)); }

// The fourth component is 0, so translation drops out; points use 1 to include it.
glm::vec3 Transform::TransformVector(glm::vec3 vector) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f)); }

glm::vec3 Transform::InverseTransformVector(glm::vec3 vector) const { return glm::vec3(WorldToLocalMatrix() * glm::vec4(vector, 0.0f)); }

// Multiplying on the right turns the object about its own axes, not its parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

void Transform::LookAt(glm::vec3 target, glm::vec3 up) { SetRotation(LookRotation(target - Position(), up)); }

Transform* Transform::Parent() const { return owner_.parent_ ? owner_.parent_->transform_.get() : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == Parent()) return;
    // A loop in the hierarchy would make the walks up through Parent endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        EngineLog::Error("Transform.SetParent: '" + owner_.Name() + "' cannot become a child of itself or of its own child");
        return;
    }
    // Read before the move, since all three depend on the old parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    owner_.Reparent(parent ? &parent->owner_ : nullptr);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // For example, a world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        SetLocalScale(parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    } else {
        // Position() above left the matrix computed under the old parent, so it must be marked
        // stale although the local values are unchanged.
        MarkWorldDirty();
    }
    OnParentChanged();
}

size_t Transform::ChildCount() const { return owner_.children_.size(); }

Transform& Transform::GetChild(size_t index) const {
    if (index >= owner_.children_.size()) {
        throw std::out_of_range("Transform.GetChild: index " + std::to_string(index) + " is out of range for '" + owner_.Name() + "'");
    }
    return *owner_.children_[index]->transform_;
}

// Looks at direct children only and returns the first match in sibling order, or null.
Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : owner_.children_) {
        if (child->Name() == name) return child->transform_.get();
    }
    return nullptr;
}

size_t Transform::GetSiblingIndex() const { return owner_.SiblingIndex(); }

void Transform::SetSiblingIndex(size_t index) { owner_.MoveToSiblingIndex(index); }

void Transform::SetAsLastSibling() { owner_.MoveToSiblingIndex(SIZE_MAX); }

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::AddWatcher(TransformWatcher& watcher) { watchers_.push_back(&watcher); }

void Transform::RemoveWatcher(TransformWatcher& watcher) { std::erase(watchers_, &watcher); }

void Transform::NotifyChildrenOfAncestorMove() const {
    for (const auto& child : owner_.children_) child->transform_->OnAncestorParentChanged();
}

void Transform::MarkWorldDirty() {
    // A clean transform always has clean ancestors, so a dirty one already has dirty descendants.
    if (worldDirty_) return;
    // Set before the watchers are called, so one that reads the pose at once gets the new one.
    worldDirty_ = true;
    for (TransformWatcher* watcher : watchers_) watcher->OnWorldPoseChanged();
    for (const auto& child : owner_.children_) child->transform_->MarkWorldDirty();
}

}  // namespace platform
