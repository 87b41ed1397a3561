#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::piano {

// The piano toy as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::piano
