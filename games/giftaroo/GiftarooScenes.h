#pragma once

namespace platform {
class Engine;
}

namespace games::giftaroo {

// The menu (the game's entry scene) and the gameplay scene.
inline constexpr const char* kGiftarooMenuScene = "GiftarooGame";
inline constexpr const char* kGiftarooGameplayScene = "GiftarooGameplay";

// Registers every scene and prefab of the present-catching game with the engine.
void RegisterGiftarooScenes(platform::Engine& engine);

}  // namespace games::giftaroo
