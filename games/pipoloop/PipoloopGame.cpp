#include "games/pipoloop/PipoloopGame.h"

#include "games/pipoloop/PipoloopHandler.h"

namespace games::pipoloop {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 7, .name = "pipoloop", .createHandler = &gamesframework::MakeGameHandler<PipoloopHandler>};
}

}  // namespace games::pipoloop
