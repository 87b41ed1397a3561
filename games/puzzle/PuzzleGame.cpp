/*
 * Describes the puzzle to the host by id, name and a function that creates its handler.
 */
#include "games/puzzle/PuzzleGame.h"

#include "games/puzzle/PuzzleGameHandler.h"

namespace games::puzzle {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 5, .name = "puzzle", .createHandler = &gamesframework::MakeGameHandler<PuzzleGameHandler>};
}

}  // namespace games::puzzle
