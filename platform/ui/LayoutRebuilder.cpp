#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct RebuildState {
    std::vector<RectTransform*> queue;
    std::vector<RectTransform*> processing;  // kept to reuse its storage
    int depth = 0;
};

RebuildState& State() {
    static RebuildState state;
    return state;
}

struct RebuildScope {
    RebuildScope() { ++State().depth; }
    ~RebuildScope() { --State().depth; }
};

bool HasLayoutGroup(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const ILayoutGroup*>(component.get()) && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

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
        if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) != selfControllers) continue;
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    }
}

void SetLayouts(GameObject& object, int axis) {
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
    if (!root.ActiveInHierarchy()) return;
    RebuildScope scope;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RebuildState& state = State();
    if (state.depth > 0) return;
    RectTransform* root = &rect;
    while (auto* parent = dynamic_cast<RectTransform*>(root->Parent())) {
        if (!HasLayoutGroup(parent->GetGameObject())) break;
        root = parent;
    }
    if (root->layoutQueued_) return;
    root->layoutQueued_ = true;
    state.queue.push_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect); }

void LayoutRebuilder::RebuildMarkedLayouts() {
    RebuildState& state = State();
    if (state.queue.empty()) return;
    std::swap(state.queue, state.processing);
    for (size_t i = 0; i < state.processing.size(); ++i) {
        RectTransform* rect = state.processing[i];
        if (!rect) continue;
        rect->layoutQueued_ = false;
        Rebuild(*rect);
    }
    state.processing.clear();
}

bool LayoutRebuilder::IsRebuilding() { return State().depth > 0; }

void LayoutRebuilder::Forget(RectTransform& rect) {
    RebuildState& state = State();
    std::erase(state.queue, &rect);
    std::replace(state.processing.begin(), state.processing.end(), &rect, static_cast<RectTransform*>(nullptr));
    rect.layoutQueued_ = false;
}

}  // namespace platform
