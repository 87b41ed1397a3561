#pragma once

#include <cstdint>

namespace host {

// The launchable games; the names are the wire values of "game_id".
enum class GameId : int32_t {
    linavo = 0,
    voxel = 1,
    coloring_book = 2,
    pet = 3,
    memory = 4,
    puzzle = 5,
    giftaroo = 6,
    pipoloop = 7,
    piano = 8,
};

}  // namespace host
