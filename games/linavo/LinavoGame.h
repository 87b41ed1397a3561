#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::linavo {

// The line-drawing game as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::linavo
