/*
 * Reduces touches and mouse to one stream of press, release and cancel. The followed finger's id
 * is the only state kept between frames, and while it is set neither other fingers nor the mouse
 * are looked at.
 */
#include "games/pipoloop/board/PrimaryPointer.h"

#include "platform/input/Input.h"

namespace games::pipoloop {

using platform::Input;
using platform::TouchPhase;

PrimaryPointer::Event PrimaryPointer::Read() {
    if (finger_) return FollowFinger();
    const int count = Input::TouchCount();
    if (count == 0) return ReadMouse();
    // A finger is primary only when every touch of the frame has just begun: none was down before it.
    for (int index = 0; index < count; ++index) {
        // If the followed finger lifts while a second stays down, that second one never becomes
        // primary; the screen must clear first.
        if (Input::GetTouch(index).phase != TouchPhase::Began) return {};
    }
    // When several fingers land in the same frame, the first in the list is followed.
    const platform::Touch first = Input::GetTouch(0);
    finger_ = first.fingerId;
    return {Change::Press, first.position};
}

PrimaryPointer::Event PrimaryPointer::FollowFinger() {
    const int count = Input::TouchCount();
    for (int index = 0; index < count; ++index) {
        const platform::Touch touch = Input::GetTouch(index);
        if (touch.fingerId != *finger_) continue;
        if (touch.phase == TouchPhase::Ended) {
            finger_.reset();
            return {Change::Release, touch.position};
        }
        if (touch.phase == TouchPhase::Canceled) {
            finger_.reset();
            return {Change::Cancel, touch.position};
        }
        // The finger is still down; its movement is not reported.
        return {};
    }
    finger_.reset();  // gone without an end
    // Cancel instead of Release, so the game logic forgets the pressed tile without turning it.
    return {Change::Cancel, {}};
}

PrimaryPointer::Event PrimaryPointer::ReadMouse() {
    if (Input::GetMouseButtonDown(0)) return {Change::Press, Input::MousePosition()};
    if (Input::GetMouseButtonUp(0)) return {Change::Release, Input::MousePosition()};
    return {};
}

}  // namespace games::pipoloop
