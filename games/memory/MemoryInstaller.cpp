/*
 * Puts the scene's pack list behind IMemoryPacksContainer, from which MemoryPackLocalRepository
 * later reads the packs it makes.
 */
#include "games/memory/MemoryInstaller.h"

#include <memory>

#include "games/memory/MemoryPacksContainer.h"
#include "platform/di/Container.h"

namespace games::memory {

void MemoryInstaller::InstallBindings(platform::Container& container) {
    container.Bind<IMemoryPacksContainer>().FromInstance(std::make_shared<MemoryPacksContainer>(memoryPacks));
}

}  // namespace games::memory
