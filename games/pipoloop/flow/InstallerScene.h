#pragma once

namespace platform {
class Engine;
}

namespace games::pipoloop {

// The installer scene: the game manager with its level data, the level-complete dialog and the
// game's sound table, for as long as the game is open.
void RegisterInstallerScene(platform::Engine& engine);

}  // namespace games::pipoloop
