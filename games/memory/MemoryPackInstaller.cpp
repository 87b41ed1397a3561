/*
 * Binds two factories whose methods build an object and inject it before returning it, so callers
 * never get one that still lacks its dependencies.
 */
#include "games/memory/MemoryPackInstaller.h"

#include <memory>
#include <utility>

#include "games/memory/MemoryPack.h"
#include "games/memory/MemoryPackLocalRepository.h"
#include "platform/di/Container.h"

namespace games::memory {

void MemoryPackInstaller::InstallBindings(platform::Container& container) {
    container.BindFactory<std::unique_ptr<MemoryPackLocalRepository>>().FromMethod([](platform::Container& owner) {
        auto repository = std::make_unique<MemoryPackLocalRepository>();
        owner.Inject(*repository);
        return repository;
    });
    // Packs are shared, unlike the repository, because the cell data and
    // MemoryGameController::selectedPack can hold the same one.
    container.BindFactory<std::shared_ptr<MemoryPack>, MemoryInfo>().FromMethod([](platform::Container& owner, MemoryInfo memoryInfo) {
        auto pack = std::make_shared<MemoryPack>(std::move(memoryInfo));
        owner.Inject(*pack);
        return pack;
    });
}

}  // namespace games::memory
