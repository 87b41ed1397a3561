/*
 * Single entry point that registers the packs list's reader and the coloring book's scenes with
 * the engine. The reader goes in under the same kDataType that Read uses as the asset name.
 */
#include "games/coloringbook/ColoringBookScenes.h"

#include "games/coloringbook/ColoringBookCanvasScene.h"
#include "games/coloringbook/ColoringBookPackScenes.h"
#include "games/coloringbook/ColoringBookPacksList.h"
#include "platform/engine/Engine.h"

namespace games::coloringbook {

void RegisterColoringBookScenes(platform::Engine& engine) {
    engine.Content().RegisterDataType(ColoringBookPacksList::kDataType, &ColoringBookPacksList::Read);
    RegisterColoringBookPackScenes(engine);
    RegisterColoringBookCanvasScene(engine);
}

}  // namespace games::coloringbook
