#pragma once

#include <memory>

#include "gamesframework/touch/ITouchController.h"

namespace gamesframework {

class TouchControllerFactory {
public:
    TouchControllerFactory() = delete;

    // Always the touch screen; the mouse controller is never chosen.
    static std::unique_ptr<ITouchController> Create();
};

}  // namespace gamesframework
