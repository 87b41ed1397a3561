#pragma once

#include <memory>

namespace platform {
class Engine;
}

namespace games::linavo {

class LinavoLevelList;

inline constexpr const char* kLinavoInstallerScene = "LinavoInstallerScene";
inline constexpr const char* kLinavoMenuScene = "LinavoMenu";
inline constexpr const char* kLinavoLevelSelectScene = "LinavoLevelSelect";
inline constexpr const char* kLinavoLevelsAddress = "Linavo/Levels";

// Registers the game's scenes and prefabs with the levels of the embedded content ("Linavo/Levels").
void RegisterLinavoScenes(platform::Engine& engine);
// The same with the given levels: each under its own scene name, all built by one level recipe.
void RegisterLinavoScenes(platform::Engine& engine, std::shared_ptr<const LinavoLevelList> levels);

}  // namespace games::linavo
