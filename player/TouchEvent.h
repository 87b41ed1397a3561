#pragma once

#include "host/MiniGames.h"

namespace player {

// One touch the player hands to the library: screen pixels from the bottom-left.
struct TouchEvent {
    int finger = 0;
    MiniGamesTouchPhase phase = MINIGAMES_TOUCH_BEGAN;
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

}  // namespace player
