/*
 * Describes the coloring book to the host by id and name, with functions that create its handler
 * and register its scenes.
 */
#include "games/coloringbook/ColoringBookGame.h"

#include "games/coloringbook/ColoringBookHandler.h"
#include "games/coloringbook/ColoringBookScenes.h"

namespace games::coloringbook {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 2,
            .name = "coloring_book",
            .createHandler = &gamesframework::MakeGameHandler<ColoringBookHandler>,
            .registerScenes = &RegisterColoringBookScenes};
}

}  // namespace games::coloringbook
