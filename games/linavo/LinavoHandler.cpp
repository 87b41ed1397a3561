/*
 * Gives the framework the name of this game's installer scene.
 */
#include "games/linavo/LinavoHandler.h"

namespace games::linavo {

std::string LinavoHandler::GameInstallerScene() const { return "LinavoInstallerScene"; }

}  // namespace games::linavo
