#pragma once

namespace platform {
class Engine;
}

namespace games::coloringbook {

// The installer scene, the pack screen and the card screen, with their cell templates.
void RegisterColoringBookPackScenes(platform::Engine& engine);

}  // namespace games::coloringbook
