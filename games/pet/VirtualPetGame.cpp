/*
 * Describes the pet game to the host: its id, its name and the function that makes its handler.
 */
#include "games/pet/VirtualPetGame.h"

#include "games/pet/VirtualPetHandler.h"

namespace games::pet {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 3, .name = "pet", .createHandler = &gamesframework::MakeGameHandler<VirtualPetHandler>};
}

}  // namespace games::pet
