#pragma once

#include <memory>

#include "gamesframework/sceneflow/GameConfig.h"
#include "platform/di/Installer.h"

namespace gamesframework {

// Binds GameConfig to one shared configuration.
class SingleConfigInstaller : public platform::Installer {
public:
    SingleConfigInstaller() = default;
    explicit SingleConfigInstaller(std::shared_ptr<GameConfig> config) : gameConfig(std::move(config)) {}

    std::shared_ptr<GameConfig> gameConfig;

    // Throws platform::MissingReferenceError when gameConfig is not set.
    void InstallBindings(platform::Container& container) override;
};

}  // namespace gamesframework
