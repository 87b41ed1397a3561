#include "games/coloringbook/ColoringBookGame.h"

#include "games/coloringbook/ColoringBookHandler.h"

namespace games::coloringbook {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 2, .name = "coloring_book", .createHandler = &gamesframework::MakeGameHandler<ColoringBookHandler>};
}

}  // namespace games::coloringbook
