#pragma once

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace games::giftaroo {

// The present-catching game as the host launches it.
gamesframework::GameDescriptor Descriptor();

}  // namespace games::giftaroo
