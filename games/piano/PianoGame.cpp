/*
 * Describes the piano toy to the host: its id and name, how its handler is made and which function
 * registers its scenes.
 */
#include "games/piano/PianoGame.h"

#include "games/piano/PianoHandler.h"
#include "games/piano/PianoScenes.h"

namespace games::piano {

gamesframework::GameDescriptor Descriptor() {
    return {
        .id = 8, .name = "piano", .createHandler = &gamesframework::MakeGameHandler<PianoHandler>, .registerScenes = &RegisterPianoScenes};
}

}  // namespace games::piano
