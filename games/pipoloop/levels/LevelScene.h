#pragma once

namespace platform {
class Engine;
}

namespace games::pipoloop {

// One recipe for every level: each pack's level scenes are registered under their own names, and
// each reads its board from its level file (LevelFile) when it is built.
void RegisterLevelScenes(platform::Engine& engine);

}  // namespace games::pipoloop
