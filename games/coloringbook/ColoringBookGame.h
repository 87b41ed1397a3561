#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::coloringbook {

// The coloring book as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::coloringbook
