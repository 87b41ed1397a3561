#pragma once

namespace platform {
class Engine;
}

namespace games::pipoloop {

// The title, pack and level screens and their button prefabs.
void RegisterPipoloopScreens(platform::Engine& engine);

}  // namespace games::pipoloop
