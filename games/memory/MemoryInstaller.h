#pragma once

#include <vector>

#include "games/memory/PackContainer.h"
#include "platform/di/Installer.h"

namespace games::memory {

// Binds IMemoryPacksContainer to one MemoryPacksContainer over memoryPacks.
class MemoryInstaller : public platform::Installer {
public:
    std::vector<PackContainer> memoryPacks;

    void InstallBindings(platform::Container& container) override;
};

}  // namespace games::memory
