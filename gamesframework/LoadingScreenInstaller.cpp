/*
 * Builds the loading screen's objects in code and binds the screen for injection.
 * BuildLoadingScreen wires the screen's parts, points the installer at the screen and adds it to
 * the scene; InstallBindings then exposes that screen as the presenter and binds a single
 * controller.
 */
#include "gamesframework/LoadingScreenInstaller.h"

#include "gamesframework/GameLoadingScreenController.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "uiframework/LoadingIndicator.h"

namespace gamesframework {

void LoadingScreenInstaller::InstallBindings(platform::Container& container) {
    if (!loadingScreenPresenter) {
        throw platform::MissingReferenceError("LoadingScreenInstaller on '" + GetGameObject().Name() +
                                              "': loadingScreenPresenter is not set");
    }
    // The binding refers to the screen that already stands in the scene, so no second one is
    // created.
    container.Bind<IGameLoadingScreenPresenter>().FromInstance(*loadingScreenPresenter);
    container.Bind<GameLoadingScreenController>().AsSingle();
}

LoadingScreenObjects BuildLoadingScreen(platform::SceneBuilder& builder) {
    platform::GameObject& root = builder.CreateObject("GameLoadingScreen");
    auto& screen = root.AddComponent<GameLoadingScreen>();
    // The mask is a sibling of the indicator, so it lies outside the indicator's canvas group,
    // while both load images are children of the object that carries the group.
    screen.fadeMask = &root.AddChild("FadeMask").AddComponent<platform::Image>();

    platform::GameObject& indicatorObject = root.AddChild("LoadingIndicator");
    auto& indicator = indicatorObject.AddComponent<uiframework::LoadingIndicator>();
    indicator.canvasGroup = &indicatorObject.AddComponent<platform::CanvasGroup>();
    screen.loadingIndicator = &indicator;
    screen.staticLoadImage = &indicatorObject.AddChild("StaticLoadImage").AddComponent<platform::Image>();
    screen.rotatingLoadImage = &indicatorObject.AddChild("RotatingLoadImage").AddComponent<platform::Image>();

    auto& installer = builder.CreateObject("LoadingScreenInstaller").AddComponent<LoadingScreenInstaller>();
    // Set before the installer goes to the builder, as InstallBindings throws without it.
    installer.loadingScreenPresenter = &screen;
    builder.AddInstaller(installer);
    return {screen, installer};
}

}  // namespace gamesframework
