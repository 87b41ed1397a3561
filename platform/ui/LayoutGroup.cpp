/*
 * Collects the children a group arranges and holds the arithmetic for placing them.
 * CalculateLayoutInputHorizontal has to run before anything reads RectChildren, and the totals a
 * subclass stores with SetLayoutInputForAxis are what the group reports as a layout element
 * itself. Changed settings go through SetDirty, which queues a rebuild.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform {
namespace {

// One enabled element that ignores layout is enough, whatever other elements on the object say; a
// disabled one has no effect.
bool IgnoresLayout(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* element = dynamic_cast<const LayoutElement*>(component.get());
        if (element && element->IsActiveAndEnabled() && element->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == padding_) return;
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Filled anew by each horizontal pass; the vertical pass works on the same list, since the
    // base collects nothing there.
    rectChildren_.clear();
    const Transform& transform = GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        RectTransform* rect = child.GetRectTransform();
        if (!rect || !child.ActiveSelf() || IgnoresLayout(child)) continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::OnEnable() { SetDirty(); }

// Marks directly, because the IsActiveAndEnabled test in SetDirty could drop the request while the
// group is being disabled.
void LayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float size = GetRectTransform().Size()[axis];
    const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    // The alignment takes a fraction of the space left over. With size 100, padding 10 on both
    // sides and content of 40, 40 is left, so a fraction of 0.5 starts at 10 + 20 = 30. Content
    // that is too large makes the rest negative and moves the start back.
    return start + (size - padding - requiredSpaceWithoutPadding) * AlignmentOnAxis(childAlignment_, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace platform
