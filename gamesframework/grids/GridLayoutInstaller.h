#pragma once

#include "platform/di/Installer.h"

namespace gamesframework {

// Binds GridLayoutDataSource::Factory; scenes that show a recycling grid list it. The data sources
// it makes instantiate their cells through the container that holds the binding.
class GridLayoutInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace gamesframework
