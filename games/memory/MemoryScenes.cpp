/*
 * Hands the engine to the pack recipes and then to the table recipes, which do the registering.
 */
#include "games/memory/MemoryScenes.h"

#include "games/memory/MemoryPackScenes.h"
#include "games/memory/MemoryTableScene.h"

namespace games::memory {

void RegisterMemoryScenes(platform::Engine& engine) {
    RegisterMemoryPackScenes(engine);
    RegisterMemoryTableScene(engine);
}

}  // namespace games::memory
