#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace games::pipoloop {

class PipoloopGameLogic;

// In each level scene: binds the scene's game logic as its one instance.
class PipoloopGameLogicInstaller : public platform::Component, public platform::Installer {
public:
    platform::Ref<PipoloopGameLogic> pipoloopGameLogic;

    // Throws platform::MissingReferenceError when pipoloopGameLogic is not set.
    void InstallBindings(platform::Container& container) override;
};

}  // namespace games::pipoloop
