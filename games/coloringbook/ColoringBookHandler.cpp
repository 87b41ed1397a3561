/*
 * Tells the base handler which scene installs the coloring book.
 */
#include "games/coloringbook/ColoringBookHandler.h"

namespace games::coloringbook {

std::string ColoringBookHandler::GameInstallerScene() const { return "ColoringBookInstallerScene"; }

}  // namespace games::coloringbook
