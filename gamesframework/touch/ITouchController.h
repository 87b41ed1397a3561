#pragma once

#include "platform/input/Touch.h"

namespace gamesframework {

// A source of the frame's touches.
class ITouchController {
public:
    virtual ~ITouchController() = default;

    virtual int TouchCount() = 0;
    virtual platform::Touch GetTouch(int index) = 0;
};

}  // namespace gamesframework
