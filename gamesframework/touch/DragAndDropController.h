#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "platform/rendering/Camera.h"

namespace gamesframework {

class DropSlot;
class PickableObject;

// Placed in a scene: each frame it lets every finger pick the pickable object under it, drags it with
// the finger and, when the finger lifts, drops it onto the registered slots it lies over.
class DragAndDropController : public platform::Component {
public:
    platform::Ref<platform::Camera> _camera;  // turns touch positions into world points

    void Update() override;

    // While blocked, new touches pick nothing and held objects drop at their next move.
    void BlockPicks() { blockPicks_ = true; }
    void UnblockPicks() { blockPicks_ = false; }
    // A slot can be registered twice; unregistering removes its first registration.
    void RegisterDropSlots(DropSlot& slot);
    void UnregisterDropSlots(DropSlot& slot);

private:
    // False when the rest of this frame's touches are to be skipped.
    bool HandleTouch(const platform::Touch& touch);
    void PickObject(const platform::Touch& touch);
    void OnPickableDrop(PickableObject& pickable);
    // The touch position on the camera's plane; none (with one error until a camera is set) without a camera.
    std::optional<glm::vec3> WorldPoint(const platform::Touch& touch);

    std::vector<platform::Ref<DropSlot>> dropListeners_;
    std::map<int, platform::Ref<PickableObject>> pickedObjects_;  // by finger id
    bool blockPicks_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace gamesframework
