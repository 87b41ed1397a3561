#pragma once

namespace platform {
class Engine;
}

namespace games::memory {

// Registers the scenes "MemoryInstallerScene" (the pack list and the factories) and
// "MemoryPackSelection" (the pack screen), and the cell prefab "MemoryPackCell".
void RegisterMemoryPackScenes(platform::Engine& engine);

}  // namespace games::memory
