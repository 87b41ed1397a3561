#pragma once

#include <array>
#include <span>
#include <vector>

#include <SDL2/SDL_events.h>

#include "player/TouchEvent.h"

namespace player {

// Turns a window's mouse and touch-screen events into the library's touches: the left mouse button
// is finger 0, each touch-screen finger gets a free finger id from 1 up while it is down. Positions
// become screen pixels from the bottom-left. Touches that SDL makes up from the mouse, or the mouse
// from touches, are left out, so nothing arrives twice.
class PointerMapper {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kMaxFingers = 10;

    // The touches this event makes for a window of that size; valid until the next call.
    std::span<const TouchEvent> Map(const SDL_Event& event, int windowWidth, int windowHeight);

private:
    struct FingerSlot {
        bool down = false;
        SDL_TouchID touchId = 0;
        SDL_FingerID fingerId = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    void MapMouseButton(const SDL_MouseButtonEvent& button, int windowHeight);
    void MapMouseMotion(const SDL_MouseMotionEvent& motion, int windowHeight);
    void MapFinger(const SDL_TouchFingerEvent& finger, int windowWidth, int windowHeight);
    // Every touch still down ends as canceled, as when the window loses the pointer.
    void CancelAll();
    int FindSlot(SDL_TouchID touchId, SDL_FingerID fingerId) const;
    int FreeSlot() const;
    static int SlotFinger(int slot) { return kMouseFinger + 1 + slot; }

    bool mouseDown_ = false;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    std::array<FingerSlot, kMaxFingers> slots_{};
    std::vector<TouchEvent> out_;
};

}  // namespace player
