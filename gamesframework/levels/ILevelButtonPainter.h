#pragma once

#include "gamesframework/levels/LevelInfo.h"

namespace platform {
class Container;
}

namespace gamesframework {

// How a level button looks; implemented by a component of the game's level-button template.
class ILevelButtonPainter {
public:
    virtual ~ILevelButtonPainter() = default;

    // Once, right after the button is made; sceneContext is the grid's scene container.
    virtual void SetupButton(const LevelInfo& levelInfo, platform::Container& sceneContext) = 0;
    virtual void DrawButton(bool isUnlocked) = 0;
};

}  // namespace gamesframework
