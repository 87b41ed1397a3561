#pragma once

#include <memory>

#include "games/linavo/LinavoLevelList.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"

namespace games::linavo {

inline constexpr const char* kLinavoLinePrefab = "LinavoLine";

// The sky, the sun and the meadow behind every screen of the game, and its camera: 10 world units
// high, centred on the origin.
platform::Camera& BuildLinavoBackdrop(platform::SceneBuilder& builder);
// One level: its boxes, spikes, stars, goal and character, the drawing, Play and replay, the
// tutorial and the end screen.
void BuildLevelScene(platform::SceneBuilder& builder, const LinavoLevel& level);
// The line template and each level's scene under its scene name.
void RegisterLinavoLevelScenes(platform::Engine& engine, std::shared_ptr<const LinavoLevelList> levels);

}  // namespace games::linavo
