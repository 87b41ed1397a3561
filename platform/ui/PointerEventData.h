#pragma once

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Camera;

// One pointer (a finger, or a mouse button) as the event system follows it from frame to frame.
// Positions are screen pixels from the bottom-left; delta is the movement since the last frame.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    // Pointer ids of the mouse buttons; fingers use their finger id.
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    int pointerId = kMouseLeftId;
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};

    RaycastResult pointerCurrentRaycast;  // the topmost object under the pointer this frame
    RaycastResult pointerPressRaycast;    // the one under it when it was pressed
    Ref<GameObject> pointerEnter;         // the object the pointer is over
    Ref<GameObject> pointerPress;         // the object that took the press (a down or click handler)
    Ref<GameObject> rawPointerPress;      // the object under the press, handler or not
    Ref<GameObject> lastPress;            // the previous press's object, for click counts
    Ref<GameObject> pointerDrag;          // the object that would take a drag

    bool eligibleForClick = false;  // pressed and not dragged yet
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may turn it off to drag at once
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
    // The camera of the raycaster that found the pressed object; none on overlay canvases.
    const Camera* PressEventCamera() const;
};

}  // namespace platform
