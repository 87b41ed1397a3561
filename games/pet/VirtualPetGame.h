#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::pet {

// The virtual pet as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::pet
