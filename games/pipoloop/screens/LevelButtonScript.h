#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Sprite;
}

namespace games::pipoloop {

// On the level button template: how an unlocked button looks.
class LevelButtonScript : public platform::Component {
public:
    static constexpr const char* kLockName = "LockImage";
    static constexpr const char* kNumberName = "LevelNumber";

    // Template data.
    std::shared_ptr<platform::Sprite> levelUnlocked;

    // Shows the level's number (index + 1); an unlocked button drops its lock and takes levelUnlocked.
    void Draw(int level, bool unlocked) const;
};

}  // namespace games::pipoloop
