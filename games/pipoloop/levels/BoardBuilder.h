#pragma once

#include "games/pipoloop/levels/LevelLayout.h"

namespace platform {
class GameObject;
}

namespace games::pipoloop {

// Makes `tiles` a level's board: its Board (the grid's size) and a child per tile, `side` world units
// wide, centred on `tiles`, columns running right and rows down from the top-left cell. Each tile is
// tagged "Tile" and carries a picture, a box collider, a kinematic body, its Node and its Tile; the
// start shows a water drop and each goal a flower.
void BuildTiles(platform::GameObject& tiles, const LevelLayout& level, float side);

}  // namespace games::pipoloop
