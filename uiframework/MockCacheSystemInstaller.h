#pragma once

#include <cstddef>

#include "platform/di/Installer.h"
#include "uiframework/MockCacheSystem.h"

namespace uiframework {

// The URL cache ("Installers/CacheSystemInstaller"): ICache as one MockCacheSystem of byteBudget bytes.
class MockCacheSystemInstaller : public platform::Installer {
public:
    size_t byteBudget = MockCacheSystem::kDefaultByteBudget;

    void InstallBindings(platform::Container& container) override;
};

}  // namespace uiframework
