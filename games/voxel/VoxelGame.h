#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::voxel {

// The voxel games as the host launches them.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::voxel
