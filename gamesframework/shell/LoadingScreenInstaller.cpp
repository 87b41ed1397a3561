#include "gamesframework/shell/LoadingScreenInstaller.h"

#include "gamesframework/shell/GameLoadingScreenController.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "gamesframework/utilities/TransformExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "uiframework/LoadingIndicator.h"

namespace gamesframework {

void LoadingScreenInstaller::InstallBindings(platform::Container& container) {
    if (!loadingScreenPresenter) {
        throw platform::MissingReferenceError("LoadingScreenInstaller on '" + GetGameObject().Name() +
                                              "': loadingScreenPresenter is not set");
    }
    container.Bind<IGameLoadingScreenPresenter>().FromInstance(*loadingScreenPresenter);
    container.Bind<GameLoadingScreenController>().AsSingle();
}

namespace {

// Over everything, the back button included.
constexpr int kLoadingScreenSortingOrder = 200;
const platform::Color kFadeMaskColor{0.36f, 0.69f, 0.93f, 1.0f};
constexpr float kIndicatorSize = 180.0f;

platform::Image& AddIndicatorImage(platform::GameObject& parent, const char* name) {
    auto& image = parent.AddChild(name).AddComponent<platform::Image>();
    TransformExtensions::StretchInBothAxis(image.GetRectTransform());
    return image;
}

}  // namespace

LoadingScreenObjects BuildLoadingScreen(platform::SceneBuilder& builder) {
    platform::GameObject& root = builder.CreateObject("GameLoadingScreen");
    MakeShellCanvas(root, kLoadingScreenSortingOrder);
    auto& screen = root.AddComponent<GameLoadingScreen>();
    auto& mask = root.AddChild("FadeMask").AddComponent<platform::Image>();
    TransformExtensions::StretchInBothAxis(mask.GetRectTransform());
    mask.color = kFadeMaskColor;
    screen.fadeMask = &mask;

    platform::GameObject& indicatorObject = root.AddChild("LoadingIndicator");
    indicatorObject.AddRectTransform().SetSizeDelta({kIndicatorSize, kIndicatorSize});
    auto& indicator = indicatorObject.AddComponent<uiframework::LoadingIndicator>();
    indicator.canvasGroup = &indicatorObject.AddComponent<platform::CanvasGroup>();
    screen.loadingIndicator = &indicator;
    screen.staticLoadImage = &AddIndicatorImage(indicatorObject, "StaticLoadImage");
    screen.rotatingLoadImage = &AddIndicatorImage(indicatorObject, "RotatingLoadImage");

    auto& installer = builder.CreateObject("LoadingScreenInstaller").AddComponent<LoadingScreenInstaller>();
    installer.loadingScreenPresenter = &screen;
    builder.AddInstaller(installer);
    return {screen, installer};
}

}  // namespace gamesframework
