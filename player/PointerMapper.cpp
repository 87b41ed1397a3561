/*
 * Each SDL event becomes zero or more touches in out_, which Map clears first and returns as a
 * view. The mouse button's state and the finger slots last between calls, so a move or release
 * makes a touch only when its press was taken. Their stored positions let a focus loss cancel
 * whatever is still held where it was last seen.
 */
#include "player/PointerMapper.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

namespace player {

std::span<const TouchEvent> PointerMapper::Map(const SDL_Event& event, int windowWidth, int windowHeight) {
    out_.clear();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MapMouseButton(event.button, windowHeight);
            break;
        case SDL_MOUSEMOTION:
            MapMouseMotion(event.motion, windowHeight);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            MapFinger(event.tfinger, windowWidth, windowHeight);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            break;
        default:
            break;
    }
    return out_;
}

// Mouse rows count from the top; the touch lands in the middle of the pixel.
void PointerMapper::MapMouseButton(const SDL_MouseButtonEvent& button, int windowHeight) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const bool pressed = button.type == SDL_MOUSEBUTTONDOWN;
    // A second press, or a release after CancelAll has already ended the touch, makes nothing, so
    // began and ended stay paired.
    if (pressed == mouseDown_) return;
    mouseDown_ = pressed;
    mouseX_ = static_cast<float>(button.x) + 0.5f;
    // In a window 720 high, row 0 gives 719.5 and row 719 gives 0.5.
    mouseY_ = static_cast<float>(windowHeight - button.y) - 0.5f;
    out_.push_back({kMouseFinger, pressed ? MINIGAMES_TOUCH_BEGAN : MINIGAMES_TOUCH_ENDED, mouseX_, mouseY_});
}

void PointerMapper::MapMouseMotion(const SDL_MouseMotionEvent& motion, int windowHeight) {
    // Motion without the button held is hovering and makes no touch.
    if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    mouseX_ = static_cast<float>(motion.x) + 0.5f;
    mouseY_ = static_cast<float>(windowHeight - motion.y) - 0.5f;
    out_.push_back({kMouseFinger, MINIGAMES_TOUCH_MOVED, mouseX_, mouseY_});
}

// Finger positions are fractions of the window, from the top-left.
void PointerMapper::MapFinger(const SDL_TouchFingerEvent& finger, int windowWidth, int windowHeight) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const bool down = finger.type == SDL_FINGERDOWN;
    const bool up = finger.type == SDL_FINGERUP;
    int slot = FindSlot(finger.touchId, finger.fingerId);
    if (down) {
        if (slot >= 0) return;
        slot = FreeSlot();
        if (slot < 0) return;  // more fingers than the player tracks
        // The finger keeps this slot until it lifts, so its finger id stays the same for the whole
        // touch.
        slots_[static_cast<size_t>(slot)] = {true, finger.touchId, finger.fingerId};
    }
    if (slot < 0) return;  // a finger that went down before the window saw it
    FingerSlot& held = slots_[static_cast<size_t>(slot)];
    held.x = finger.x * static_cast<float>(windowWidth);
    // A finger a quarter of the way down a window 720 high lands at 0.75 * 720 = 540.
    held.y = (1.0f - finger.y) * static_cast<float>(windowHeight);
    if (up) held.down = false;
    const MiniGamesTouchPhase phase = down ? MINIGAMES_TOUCH_BEGAN : up ? MINIGAMES_TOUCH_ENDED : MINIGAMES_TOUCH_MOVED;
    out_.push_back({SlotFinger(slot), phase, held.x, held.y});
}

void PointerMapper::CancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        out_.push_back({kMouseFinger, MINIGAMES_TOUCH_CANCELED, mouseX_, mouseY_});
    }
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        if (!slots_[slot].down) continue;
        slots_[slot].down = false;
        out_.push_back({SlotFinger(static_cast<int>(slot)), MINIGAMES_TOUCH_CANCELED, slots_[slot].x, slots_[slot].y});
    }
}

int PointerMapper::FindSlot(SDL_TouchID touchId, SDL_FingerID fingerId) const {
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        const FingerSlot& held = slots_[slot];
        // A released slot still holds its old ids, so they count only while it is down.
        if (held.down && held.touchId == touchId && held.fingerId == fingerId) return static_cast<int>(slot);
    }
    return -1;
}

int PointerMapper::FreeSlot() const {
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        // The lowest free slot wins: when fingers 1 and 2 are held and 1 lifts, the next finger
        // becomes 1 again.
        if (!slots_[slot].down) return static_cast<int>(slot);
    }
    return -1;
}

}  // namespace player
