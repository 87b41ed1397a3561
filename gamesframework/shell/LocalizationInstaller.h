#pragma once

#include "platform/di/Installer.h"

namespace gamesframework {

// Binds ILocalizationManager to one LocalizationManager over the current engine's tables.
class LocalizationInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace gamesframework
