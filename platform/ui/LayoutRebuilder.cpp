/*
 * Turns requests for layout into rebuilds of whole subtrees. MarkLayoutForRebuild climbs to the
 * layout root and queues it, RebuildMarkedLayouts works through the queue, and Rebuild walks a
 * subtree twice per axis, first for the inputs and then for the layouts. The layoutQueued_ flag on
 * a rectangle keeps it from being queued twice, and a depth_ above zero turns marks into no-ops.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Holds depth_ up until Rebuild returns, by whichever path. A count instead of a flag lets one
// rebuild run inside another without ending the outer one's protection.
struct LayoutRebuildScope {
    LayoutRebuildScope() { ++LayoutRebuilder::Current().depth_; }
    ~LayoutRebuildScope() { --LayoutRebuilder::Current().depth_; }
};

namespace {

bool HasLayoutGroup(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const ILayoutGroup*>(component.get()) && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Goes to the children before the object's own components, because a group works out its sizes
// from those of its children. An inactive child is skipped with everything below it.
void CalculateInputs(GameObject& object, int axis) {
    Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        if (child.ActiveSelf()) CalculateInputs(child, axis);
    }
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* element = dynamic_cast<ILayoutElement*>(components[i].get());
        if (!element || !components[i]->IsActiveAndEnabled()) continue;
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void RunControllers(GameObject& object, int axis, bool selfControllers) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* controller = dynamic_cast<ILayoutController*>(components[i].get());
        if (!controller || !components[i]->IsActiveAndEnabled()) continue;
        // Passes only the kind asked for: self controllers when selfControllers is true, the
        // others when it is false.
        if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) != selfControllers) continue;
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    }
}

void SetLayouts(GameObject& object, int axis) {
    // The object settles its own size before its groups divide that size, and both happen before
    // the children arrange their own content.
    RunControllers(object, axis, true);
    RunControllers(object, axis, false);
    Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        if (child.ActiveSelf()) SetLayouts(child, axis);
    }
}

void Rebuild(RectTransform& rect) {
    GameObject& root = rect.GetGameObject();
    // An object can be deactivated between its mark and the layout pass.
    if (!root.ActiveInHierarchy()) return;
    LayoutRebuildScope scope;
    // The vertical inputs come after the horizontal layouts, so a height that depends on the width
    // is calculated from the new width.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    LayoutRebuilder& rebuilder = Current();
    // Size changes made by a rebuild come back here through RectTransform::Refresh and would
    // otherwise queue further rebuilds.
    if (rebuilder.depth_ > 0) return;
    RectTransform* root = &rect;
    while (auto* parent = dynamic_cast<RectTransform*>(root->Parent())) {
        if (!HasLayoutGroup(parent->GetGameObject())) break;
        root = parent;
    }
    if (root->layoutQueued_) return;
    root->layoutQueued_ = true;
    rebuilder.queue_.push_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect); }

void LayoutRebuilder::RebuildMarkedLayouts() {
    LayoutRebuilder& rebuilder = Current();
    if (rebuilder.queue_.empty()) return;
    // The loop runs over a list that new marks are not added to, and the swap lets both vectors
    // keep their storage.
    std::swap(rebuilder.queue_, rebuilder.processing_);
    for (size_t i = 0; i < rebuilder.processing_.size(); ++i) {
        RectTransform* rect = rebuilder.processing_[i];
        // Forget leaves null for a rectangle destroyed during this pass.
        if (!rect) continue;
        rect->layoutQueued_ = false;
        Rebuild(*rect);
    }
    rebuilder.processing_.clear();
}

bool LayoutRebuilder::IsRebuilding() { return Current().depth_ > 0; }

void LayoutRebuilder::Forget(RectTransform& rect) {
    LayoutRebuilder& rebuilder = Current();
    // The entry can be erased from queue_, but processing_ may be in the middle of the indexed
    // loop, so there it is nulled and the others keep their places.
    std::erase(rebuilder.queue_, &rect);
    std::replace(rebuilder.processing_.begin(), rebuilder.processing_.end(), &rect, static_cast<RectTransform*>(nullptr));
    rect.layoutQueued_ = false;
}

}  // namespace platform
