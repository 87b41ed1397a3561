#pragma once

namespace platform {
class GameObject;
}

namespace gamesframework {

// Makes `root` a screen canvas of the game shell, drawn over the games' canvases in `sortingOrder`:
// it scales with the screen's height from a 1920 × 1080 reference and takes pointer events.
void MakeShellCanvas(platform::GameObject& root, int sortingOrder);

}  // namespace gamesframework
