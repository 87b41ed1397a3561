/*
 * Returns an empty scene name, since this game has no installer scene.
 */
#include "games/pet/VirtualPetHandler.h"

namespace games::pet {

std::string VirtualPetHandler::GameInstallerScene() const { return ""; }

}  // namespace games::pet
