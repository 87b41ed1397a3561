#pragma once

#include "gamesframework/visuals/EmptyGraphic.h"

namespace gamesframework {

// An invisible area that catches taps: a graphic that draws nothing.
class Hitbox : public EmptyGraphic {};

}  // namespace gamesframework
