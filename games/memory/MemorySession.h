#pragma once

#include "platform/core/Component.h"

namespace games::memory {

// Lives in the installer scene, as long as one visit of the game: when the game closes it forgets the
// chosen pack, which holds services of the closing game.
class MemorySession : public platform::Component {
public:
    void OnDestroy() override;
};

}  // namespace games::memory
