#pragma once

#include "platform/di/Installer.h"

namespace uiframework {

// The picture containers ("Installers/WebImageInstaller"): IWebImageContainer as a new
// WebImageContainer per resolve, so every WebImage has a texture of its own while all share the one
// request service (MockWebRequestInstaller). Each container lives as long as the DI container.
class WebImageInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace uiframework
