/*
 * Reduces the frame's input to one value. While any touch exists, touch 0 alone decides and the
 * mouse is not read; OverUI then asks the event system about the pointer id that Read stored.
 */
#include "games/linavo/PrimaryPointer.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace games::linavo {

PrimaryPointer PrimaryPointer::Read() {
    PrimaryPointer pointer;
    if (platform::Input::TouchCount() > 0) {
        const platform::Touch touch = platform::Input::GetTouch(0);
        // A canceled touch counts as a release, so whoever follows the pointer sees its stroke
        // end. Down and held are both true in the frame a touch begins.
        const bool over = touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
        pointer.down = touch.phase == platform::TouchPhase::Began;
        pointer.up = over;
        pointer.held = !over;
        pointer.position = touch.position;
        pointer.pointerId = touch.fingerId;
        return pointer;
    }
    pointer.down = platform::Input::GetMouseButtonDown(0);
    pointer.held = platform::Input::GetMouseButton(0);
    pointer.up = platform::Input::GetMouseButtonUp(0);
    pointer.position = platform::Input::MousePosition();
    pointer.pointerId = platform::PointerEventData::kMouseLeftId;
    return pointer;
}

bool PrimaryPointer::OverUI() const {
    const platform::EventSystem* events = platform::EventSystem::Current();
    return events && events->IsPointerOverGameObject(pointerId);
}

}  // namespace games::linavo
