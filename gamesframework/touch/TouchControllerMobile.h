#pragma once

#include "gamesframework/touch/ITouchController.h"

namespace gamesframework {

// The touch screen of the current engine.
class TouchControllerMobile : public ITouchController {
public:
    int TouchCount() override;
    // Throws std::out_of_range for an index outside 0 .. TouchCount() - 1.
    platform::Touch GetTouch(int index) override;
};

}  // namespace gamesframework
