#pragma once

#include "platform/di/Installer.h"

namespace uiframework {

// The web request service ("Installers/WebRequestInstaller"): IWebRequest as one MockWebRequestSystem,
// which needs an ICache binding (MockCacheSystemInstaller).
class MockWebRequestInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace uiframework
