#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::puzzle {

// The jigsaw puzzle as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::puzzle
