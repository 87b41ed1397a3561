/*
 * Gives the framework the installer scene's name, the same string as kInstallerScene; change both
 * together.
 */
#include "games/pipoloop/PipoloopHandler.h"

namespace games::pipoloop {

std::string PipoloopHandler::GameInstallerScene() const { return "PipoloopInstaller"; }

}  // namespace games::pipoloop
