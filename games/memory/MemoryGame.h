#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::memory {

// The memory card game as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::memory
