#pragma once

#include "platform/input/Touch.h"

namespace gamesframework {

// The games' touch facade. Its controller is made by TouchControllerFactory on first use and kept
// for the life of the process; it reads whichever engine is current at each call.
class InputManager {
public:
    InputManager() = delete;

    static int TouchCount();
    // Throws std::out_of_range for an index outside 0 .. TouchCount() - 1.
    static platform::Touch GetTouch(int index);
};

}  // namespace gamesframework
