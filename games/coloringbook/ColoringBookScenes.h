#pragma once

namespace platform {
class Engine;
}

namespace games::coloringbook {

// The coloring book's scene and prefab recipes and the reader of its packs list.
void RegisterColoringBookScenes(platform::Engine& engine);

}  // namespace games::coloringbook
