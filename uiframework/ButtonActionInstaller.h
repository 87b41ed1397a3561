#pragma once

#include "platform/di/Installer.h"

namespace uiframework {

// The back button's action port (one ButtonActionInteractor) and its controller class.
class ButtonActionInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace uiframework
