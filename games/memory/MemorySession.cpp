/*
 * Resets the static selected pack when this component is destroyed, so the choice does not outlast
 * it.
 */
#include "games/memory/MemorySession.h"

#include "games/memory/MemoryGameController.h"
#include "games/memory/MemoryPack.h"

namespace games::memory {

void MemorySession::OnDestroy() { MemoryGameController::selectedPack.reset(); }

}  // namespace games::memory
