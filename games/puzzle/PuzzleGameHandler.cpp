/*
 * Tells the shared handler code which installer scene belongs to the puzzle.
 */
#include "games/puzzle/PuzzleGameHandler.h"

namespace games::puzzle {

std::string PuzzleGameHandler::GameInstallerScene() const { return "PuzzleGameInstaller"; }

}  // namespace games::puzzle
