/*
 * Describes the game to the framework: its id and name, a factory for MemoryHandler and the
 * function registering its scenes.
 */
#include "games/memory/MemoryGame.h"

#include "games/memory/MemoryHandler.h"
#include "games/memory/MemoryScenes.h"

namespace games::memory {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 4,
            .name = "memory",
            .createHandler = &gamesframework::MakeGameHandler<MemoryHandler>,
            .registerScenes = &RegisterMemoryScenes};
}

}  // namespace games::memory
