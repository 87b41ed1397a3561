#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::pipoloop {

// The pipe-rotation puzzle as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::pipoloop
