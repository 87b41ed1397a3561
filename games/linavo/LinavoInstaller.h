#pragma once

#include "games/linavo/LinavoGameManager.h"
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace games::linavo {

// Binds the installer scene's LinavoGameManager as the one instance the game's scenes are given, so
// the manager lives as long as the installer scene.
class LinavoInstaller : public platform::Installer {
public:
    platform::Ref<LinavoGameManager> gameManager;

    void InstallBindings(platform::Container& container) override;
};

}  // namespace games::linavo
