#pragma once

namespace platform {
class Engine;
class SceneBuilder;
}  // namespace platform

namespace games::pipoloop {

constexpr const char* kInstallerScene = "PipoloopInstaller";
constexpr const char* kTitleScene = "PipoloopTitle";

// Registers every scene and prefab of the pipe puzzle with the engine.
void RegisterPipoloopScenes(platform::Engine& engine);

// The landscape behind the title and selection screens.
void AddLandscape(platform::SceneBuilder& builder);

}  // namespace games::pipoloop
