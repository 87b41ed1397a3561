#pragma once

namespace platform {
class Engine;
}

namespace games::piano {

inline constexpr const char* kPianoInstallerScene = "PianoInstallerScene";
// The free-play scene: the game's entry scene.
inline constexpr const char* kPianoFreePlayScene = "PianoFreePlay";
inline constexpr const char* kFallingNotePrefab = "PianoFallingNote";

// Registers every scene and prefab of the piano toy with the engine.
void RegisterPianoScenes(platform::Engine& engine);

}  // namespace games::piano
