#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class EventSystem;
class Input;
struct Touch;

// Turns the frame's touches (or, when there are none, the mouse's three buttons) into pointer
// events for the event system on its object. For each pointer and frame, in this order:
//   press:   IPointerDownHandler from the object under it up (else the nearest click handler takes
//            the press); the nearest IDragHandler becomes the drag target and gets
//            IInitializePotentialDragHandler.
//   move:    once the pointer is farther than the drag threshold from its press (at once when the
//            drag target turned the threshold off), IBeginDragHandler; from then on IDragHandler each
//            frame it moves. A drag target other than the pressed object takes the press away: the
//            pressed object gets IPointerUpHandler and no click.
//   release: IPointerUpHandler on the pressed object, IPointerClickHandler when it is the nearest
//            click handler under the pointer and no drag started, IEndDragHandler on a dragging target.
// A cancelled touch is released without a click.
class StandaloneInputModule : public Component {
public:
    static constexpr float kMultiClickTime = 0.3f;  // seconds between presses that count as one multi-click

    // The frame's routing; called by the event system's step.
    void Process(EventSystem& eventSystem);
    bool IsPointerOverGameObject(int pointerId) const;

    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool inUse = false;
        bool touch = false;
        bool down = false;      // pressed and not released yet
        bool released = false;  // its finger lifted in the last step
        bool seen = false;      // found among this frame's touches
    };

    Pointer& AcquirePointer(int pointerId, bool touch);
    const Pointer* FindPointer(int pointerId) const;
    void ForgetFinishedTouches();
    void CancelLostTouches();
    void ProcessTouch(EventSystem& eventSystem, const Touch& touch);
    void ProcessMouse(EventSystem& eventSystem, const Input& input);
    void Raycast(EventSystem& eventSystem, PointerEventData& data);
    void ProcessButton(EventSystem& eventSystem, Pointer& pointer, bool pressed, bool released, bool cancelled);
    void ProcessPress(EventSystem& eventSystem, PointerEventData& data);
    void ProcessDrag(const EventSystem& eventSystem, PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool cancelled);

    // A pool of stable slots, reused, so routing allocates nothing once every pointer has been seen.
    std::vector<std::unique_ptr<Pointer>> pointers_;
    std::vector<RaycastResult> raycastResults_;
    glm::vec2 lastMousePosition_{0.0f};
    bool mouseSeen_ = false;
};

}  // namespace platform
