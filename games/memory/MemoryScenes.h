#pragma once

namespace platform {
class Engine;
}

namespace games::memory {

// Registers every scene and prefab of the memory game with the engine.
void RegisterMemoryScenes(platform::Engine& engine);

}  // namespace games::memory
