/*
 * Names the installer scene; the string must equal kPianoInstallerScene, under which that scene is
 * registered.
 */
#include "games/piano/PianoHandler.h"

namespace games::piano {

std::string PianoHandler::GameInstallerScene() const { return "PianoInstallerScene"; }

}  // namespace games::piano
