/*
 * Builds a single touch from mouse button 0, reading the input afresh at each call.
 */
#include "gamesframework/touch/TouchControllerEditor.h"

#include "platform/input/Input.h"

namespace gamesframework {

int TouchControllerEditor::TouchCount() {
    using platform::Input;
    return Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ? 1 : 0;
}

platform::Touch TouchControllerEditor::GetTouch(int /*index*/) {
    using platform::Input;
    touch_.fingerId = 0;
    touch_.position = Input::MousePosition();
    // Down and up are tested before held, because the button may also read as held in the frame it
    // goes down; testing held first could then hide Began.
    if (Input::GetMouseButtonDown(0)) {
        touch_.phase = platform::TouchPhase::Began;
    } else if (Input::GetMouseButtonUp(0)) {
        touch_.phase = platform::TouchPhase::Ended;
    } else if (Input::GetMouseButton(0)) {
        touch_.phase = platform::TouchPhase::Moved;  // held counts as moving, even when the mouse is still
    }
    return touch_;
}

}  // namespace gamesframework
