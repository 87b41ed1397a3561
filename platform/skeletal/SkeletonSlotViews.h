#pragma once

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/skeletal/Skeleton2D.h"

namespace platform {

// The child objects that show a skeleton's slots, one per slot in draw order, each with the
// component T that draws it (a sprite renderer, a UI image).
template <class T>
class SkeletonSlotViews {
public:
    using Make = std::function<T&(GameObject& child)>;

    // Hides the children made before and destroys them at the end of the frame, then makes one
    // child per slot of the skeleton (none without one), named after the slot, on the owner's layer.
    void Rebuild(GameObject& owner, const Skeleton2D* skeleton, const Make& make) {
        for (const Ref<T>& view : views_) {
            if (T* live = view.Get()) live->GetGameObject().SetActive(false);
        }
        Release();
        if (!skeleton) return;
        views_.reserve(skeleton->Slots().size());
        for (const SkeletonSlot& slot : skeleton->Slots()) {
            GameObject& child = owner.AddChild(slot.name);
            child.SetLayer(owner.Layer());
            views_.emplace_back(&make(child));
        }
    }

    // Destroys the children at the end of the frame (for a component that goes while its object stays).
    void Release() {
        for (const Ref<T>& view : views_) {
            if (T* live = view.Get()) Object::Destroy(&live->GetGameObject());
        }
        views_.clear();
    }

    size_t Count() const { return views_.size(); }
    // Null once the child is gone (destroyed by other code).
    T* At(size_t slot) const { return views_[slot].Get(); }

private:
    std::vector<Ref<T>> views_;
};

}  // namespace platform
