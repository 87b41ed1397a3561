#pragma once

#include "platform/di/Installer.h"

namespace uiframework {

// The picture containers ("Installers/WebImageInstaller"): a factory of WebImageContainers, so every
// WebImage owns a container and texture of its own, freed with it, while all share the one request
// service (MockWebRequestInstaller).
class WebImageInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace uiframework
