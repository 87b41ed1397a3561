#pragma once

#include "platform/di/Installer.h"

namespace games::memory {

// Binds MemoryPackLocalRepository::Factory and MemoryPack::Factory. What they make is injected from
// the container that holds the bindings.
class MemoryPackInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace games::memory
