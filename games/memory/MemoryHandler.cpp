/*
 * Names the scene that MemoryPackScenes.cpp registers with the memory game's installers.
 */
#include "games/memory/MemoryHandler.h"

namespace games::memory {

std::string MemoryHandler::GameInstallerScene() const { return "MemoryInstallerScene"; }

}  // namespace games::memory
