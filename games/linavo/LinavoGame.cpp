/*
 * Describes the game to the host: its id and name, a factory for its handler and the function that
 * registers its scenes.
 */
#include "games/linavo/LinavoGame.h"

#include "games/linavo/LinavoHandler.h"
#include "games/linavo/LinavoScenes.h"

namespace games::linavo {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 0,
            .name = "linavo",
            .createHandler = &gamesframework::MakeGameHandler<LinavoHandler>,
            .registerScenes = &RegisterLinavoScenes};
}

}  // namespace games::linavo
