/*
 * Works out a rectangle's size and local position from its anchors, pivot, size delta and anchored
 * position within the parent's rectangle. Most setters store an input and call Refresh, which
 * derives both, passes a changed size on to the children and asks for a layout rebuild.
 * SetLocalPosition, TakeOver and OnParentChanged go the other way and derive anchoredPosition_
 * from the position. Both directions rest on AnchorReference, so they have to agree on it.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// A NaN or infinity let through would spread to the children by way of Refresh. A NaN would also
// get past the setters' tests for an unchanged value, since it is not equal to itself.
bool IsFinite(glm::vec2 value, const char* operation, const GameObject& owner) {
    if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
    EngineLog::Error(std::string("RectTransform.") + operation + ": the value for '" + owner.Name() +
                     "' is not a finite number; it is ignored");
    return false;
}

}  // namespace

// GameObject's two UI members are defined with the UI, so the object model includes none of it.
RectTransform* GameObject::GetRectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }

// Returns the existing rectangle if there is one. Otherwise the old Transform is destroyed, so a
// pointer to it kept outside the object's components is no longer valid.
RectTransform& GameObject::AddRectTransform() {
    if (RectTransform* existing = GetRectTransform()) return *existing;
    // The new transform is in place before it takes over, so the children see it as their parent.
    std::unique_ptr<Transform> previous = std::move(transform_);
    auto rect = std::make_unique<RectTransform>(*this);
    RectTransform& result = *rect;
    transform_ = std::move(rect);
    result.TakeOver(*previous);
    // The components point at the transform directly, so they are redirected before the old one is
    // destroyed.
    for (const auto& component : components_) component->transform_ = &result;
    previous.reset();
    NotifyParentOfChildChange();
    return result;
}

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

RectTransform::~RectTransform() {
    // The rebuilder keeps plain pointers, so a queued rectangle has to be removed before it is
    // gone.
    if (layoutQueued_) LayoutRebuilder::Forget(*this);
}

void RectTransform::SetAnchorMin(glm::vec2 anchorMin) {
    if (!IsFinite(anchorMin, "SetAnchorMin", GetGameObject()) || anchorMin == anchorMin_) return;
    anchorMin_ = anchorMin;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 anchorMax) {
    if (!IsFinite(anchorMax, "SetAnchorMax", GetGameObject()) || anchorMax == anchorMax_) return;
    anchorMax_ = anchorMax;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (!IsFinite(pivot, "SetPivot", GetGameObject()) || pivot == pivot_) return;
    pivot_ = pivot;
    Refresh();
    // Refresh reaches the children only when the size changes, yet their anchors are measured from
    // GetRect, which the pivot shifts.
    RefreshChildren();  // the rectangle moved around the local origin
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (!IsFinite(position, "SetAnchoredPosition", GetGameObject()) || position == anchoredPosition_) return;
    anchoredPosition_ = position;
    // The size does not depend on this value, so a full Refresh is not needed. The base method is
    // called because the override would derive anchoredPosition_ again.
    Transform::SetLocalPosition(glm::vec3(AnchorReference() + anchoredPosition_, LocalPosition().z));
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (!IsFinite(sizeDelta, "SetSizeDelta", GetGameObject()) || sizeDelta == sizeDelta_) return;
    sizeDelta_ = sizeDelta;
    Refresh();
}

void RectTransform::SetOffsetMin(glm::vec2 offsetMin) {
    if (!IsFinite(offsetMin, "SetOffsetMin", GetGameObject())) return;
    // Moves the minimum corner and leaves the maximum one in place. With a pivot of 0.5, a shift
    // of 10 takes 10 off the size and moves the position by 5, which makes up for the 5 the
    // maximum edge would lose.
    const glm::vec2 shift = offsetMin - OffsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (glm::vec2(1.0f) - pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(glm::vec2 offsetMax) {
    if (!IsFinite(offsetMax, "SetOffsetMax", GetGameObject())) return;
    // Here the minimum corner stays. With a pivot of 0.25, a shift of 8 adds 8 to the size and
    // moves the position by 2.
    const glm::vec2 shift = offsetMax - OffsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Refresh();
}

// The pivot is the local origin: a size of 100 by 40 with pivot (0.5, 0.25) starts at (-50, -10).
Rect RectTransform::GetRect() const { return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) {
        EngineLog::Error("RectTransform.SetSizeWithCurrentAnchors: the size for '" + GetGameObject().Name() +
                         "' is not a finite number; it is ignored");
        return;
    }
    const int i = static_cast<int>(axis);
    // The part of the size the anchors already give. In a parent 200 wide, anchors at 0.25 and
    // 0.75 span 100, so a size of 130 needs a size delta of 30.
    const float anchored = ParentRect().Size()[i] * (anchorMax_[i] - anchorMin_[i]);
    glm::vec2 sizeDelta = sizeDelta_;
    sizeDelta[i] = size - anchored;
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) {
        EngineLog::Error("RectTransform.SetInsetAndSizeFromParentEdge: the inset or size for '" + GetGameObject().Name() +
                         "' is not a finite number; it is ignored");
        return;
    }
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    // With both anchors on one edge they span nothing, so the size delta is the size itself and
    // the axis no longer stretches with the parent.
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // The distance from the edge to the pivot. With inset 10, size 40 and pivot 0.5 it is 10 + 20
    // = 30 from the left edge, and -10 - 20 = -30 from the right.
    anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Refresh();
}

// The order is minimum corner, then up, across and back down; WorldCorners keeps it.
std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    std::array<glm::vec3, 4> corners = LocalCorners();
    for (glm::vec3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

void RectTransform::SetLocalPosition(glm::vec3 position) {
    Transform::SetLocalPosition(position);
    // Without this the next Refresh would put the rectangle back where it was.
    anchoredPosition_ = glm::vec2(position) - AnchorReference();
}

void RectTransform::TakeOver(Transform& previous) {
    TakeOverPose(previous);
    anchoredPosition_ = glm::vec2(LocalPosition()) - AnchorReference();
    Refresh();
    RefreshChildren();  // they saw a zero-size parent until now
}

void RectTransform::OnParentChanged() {
    // The same anchors now refer to another rectangle, so the local position is kept and the
    // anchored position adapts before Refresh uses it.
    anchoredPosition_ = glm::vec2(LocalPosition()) - AnchorReference();
    Refresh();
    CanvasRegistry::MarkHierarchyChanged();
}

// One mark covers the whole subtree, so the news goes no further down.
void RectTransform::OnAncestorParentChanged() { CanvasRegistry::MarkHierarchyChanged(); }

void RectTransform::OnChildrenChanged() {
    CanvasRegistry::MarkHierarchyChanged();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

Rect RectTransform::ParentRect() const {
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    // Without a rectangle as parent the anchors span nothing, so the size is the size delta alone.
    return Rect();
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const glm::vec2 low = parent.Min() + anchorMin_ * parent.Size();
    const glm::vec2 high = parent.Min() + anchorMax_ * parent.Size();
    // The point anchoredPosition_ is counted from, in the parent's local space. For a parent from
    // -100 to 100 with anchors at 0 and 0.5, low is -100 and high is 0, so a pivot of 0.5 gives
    // -50.
    return low + pivot_ * (high - low);
}

void RectTransform::Refresh() {
    const glm::vec2 size = ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const glm::vec3 position(AnchorReference() + anchoredPosition_, LocalPosition().z);
    if (position != LocalPosition()) Transform::SetLocalPosition(position);
    // Children are placed relative to this rectangle, so a change of position alone needs no work
    // below, and the walk down ends here.
    if (size == size_) return;
    // Stored before the children refresh, because they read it through GetRect.
    size_ = size;
    RefreshChildren();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::RefreshChildren() {
    for (size_t i = 0; i < ChildCount(); ++i) {
        // Children with a plain Transform do not depend on the rectangle. Deeper levels are
        // reached by each child's own Refresh, if its size changes.
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) child->Refresh();
    }
}

}  // namespace platform
