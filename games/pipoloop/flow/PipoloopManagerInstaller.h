#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace games::pipoloop {

class LevelCompleteDialog;
class PipoloopManager;

// In the installer scene: binds the scene's dialog and manager as the game's single instances.
class PipoloopManagerInstaller : public platform::Component, public platform::Installer {
public:
    platform::Ref<LevelCompleteDialog> levelCompleteDialog;
    platform::Ref<PipoloopManager> pipoloopManager;

    // Throws platform::MissingReferenceError when either is not set.
    void InstallBindings(platform::Container& container) override;
};

}  // namespace games::pipoloop
