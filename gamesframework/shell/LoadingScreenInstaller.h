#pragma once

#include "gamesframework/shell/GameLoadingScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform {
class SceneBuilder;
}

namespace gamesframework {

// Lives in the entry scene: binds the scene's loading screen as the presenter, and its controller.
class LoadingScreenInstaller : public platform::Component, public platform::Installer {
public:
    platform::Ref<GameLoadingScreen> loadingScreenPresenter;

    // Throws platform::MissingReferenceError when loadingScreenPresenter is not set.
    void InstallBindings(platform::Container& container) override;
};

struct LoadingScreenObjects {
    GameLoadingScreen& screen;
    LoadingScreenInstaller& installer;
};

// The default loading screen: a "GameLoadingScreen" object (fade mask, an indicator with the static and
// the rotating picture) and a "LoadingScreenInstaller" object, whose installer is added to the scene.
// The pictures come from the shell's content (ShellPictures); the rotating one turns. Without a picture
// an image keeps its plain colour.
LoadingScreenObjects BuildLoadingScreen(platform::SceneBuilder& builder);

}  // namespace gamesframework
