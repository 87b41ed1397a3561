#pragma once

#include "platform/core/Component.h"

namespace gamesframework {

// Keeps a full-screen application at the window's own size: each frame, when running full screen
// with a screen size that differs from the display's resolution, sets the display's resolution to
// the screen's width and height, full screen.
class FullScreenWinFixer : public platform::Component {
public:
    void Update() override;
};

}  // namespace gamesframework
