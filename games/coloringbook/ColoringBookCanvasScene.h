#pragma once

namespace platform {
class Engine;
}

namespace games::coloringbook {

// The painting canvas ("ColoringBook"): the page, the five tools, the two colour pickers (one shown),
// undo and redo, with the entry templates of the pickers.
void RegisterColoringBookCanvasScene(platform::Engine& engine);

}  // namespace games::coloringbook
