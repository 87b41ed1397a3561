/*
 * Builds the descriptor by which the host knows the game: its id, its name and the two functions
 * it calls.
 */
#include "games/pipoloop/PipoloopGame.h"

#include "games/pipoloop/PipoloopHandler.h"
#include "games/pipoloop/PipoloopScenes.h"

namespace games::pipoloop {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 7,
            .name = "pipoloop",
            .createHandler = &gamesframework::MakeGameHandler<PipoloopHandler>,
            .registerScenes = &RegisterPipoloopScenes};
}

}  // namespace games::pipoloop
