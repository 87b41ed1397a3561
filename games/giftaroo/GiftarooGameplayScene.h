#pragma once

namespace platform {
class Camera;
class Engine;
class SceneBuilder;
}  // namespace platform

namespace games::giftaroo {

// The main camera over the calm landscape both scenes share.
platform::Camera& BuildGiftarooBackdrop(platform::SceneBuilder& builder);

// The gameplay scene and the prefabs of the falling items.
void RegisterGiftarooGameplayScene(platform::Engine& engine);

}  // namespace games::giftaroo
