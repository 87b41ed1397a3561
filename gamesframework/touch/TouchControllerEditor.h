#pragma once

#include "gamesframework/touch/ITouchController.h"

namespace gamesframework {

// Mouse button 0 of the current engine as finger 0, for desktop testing.
class TouchControllerEditor : public ITouchController {
public:
    // 1 in the frame the button goes down, while it is held and in the frame it goes up; else 0.
    int TouchCount() override;
    // The index is not used: there is only the one finger. The record persists between calls; when
    // the button neither went down, is held, nor went up, its phase stays as it was.
    platform::Touch GetTouch(int index) override;

private:
    platform::Touch touch_;
};

}  // namespace gamesframework
