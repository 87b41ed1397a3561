#pragma once

#include <memory>

#include "gamesframework/sceneflow/GameConfig.h"
#include "platform/di/Installer.h"

namespace host {

// The entry's services, each a single instance: messenger, language handler, metadata loader and scene loader.
class GameInitializerInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

// The list of every game's config, bound as that very list.
class GamesConfigsListInstaller : public platform::Installer {
public:
    std::shared_ptr<gamesframework::GameConfigList> gameConfigs = std::make_shared<gamesframework::GameConfigList>();
    void InstallBindings(platform::Container& container) override;
};

}  // namespace host
