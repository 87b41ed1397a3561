#pragma once

#include "gamesframework/levels/LevelInfo.h"

namespace platform {
class Container;
}

namespace gamesframework {

// Whether the game's progress lets the child enter a level; implemented by a component of the
// game's level-button template. A button without one counts as unlocked.
class ILevelCheckUnlock {
public:
    virtual ~ILevelCheckUnlock() = default;

    // sceneContext is the grid's scene container.
    virtual bool IsLevelUnlocked(const LevelInfo& levelInfo, platform::Container& sceneContext) = 0;
};

}  // namespace gamesframework
