/*
 * Builds the default loading screen's objects and binds them for injection. BuildLoadingScreen
 * adds the fade mask and then the indicator under one canvas root, wires them into the
 * GameLoadingScreen, and gives that screen to a LoadingScreenInstaller registered with the scene
 * builder. InstallBindings then exposes the screen through its presenter interface, together with
 * a single controller. A missing picture changes only the look, since the image objects are made
 * either way.
 */
#include "gamesframework/shell/LoadingScreenInstaller.h"

#include <memory>
#include <string_view>
#include <utility>

#include "gamesframework/shell/Backdrop.h"
#include "gamesframework/shell/GameLoadingScreenController.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "gamesframework/shell/ShellPictures.h"
#include "gamesframework/utilities/RecipeContent.h"
#include "gamesframework/utilities/TransformExtensions.h"
#include "gamesframework/visuals/Spinner.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "uiframework/LoadingIndicator.h"

namespace gamesframework {

// The reference is checked before it is dereferenced below, so a scene without a screen fails with
// the name of the installer's object in the message.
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
// The mask's plain colour, which is also the ground of its picture; with a picture the mask is white,
// so the picture keeps its own colours.
const platform::Color kFadeMaskColor{0.36f, 0.69f, 0.93f, 1.0f};
const platform::Color kFadeMaskPictureColor{1.0f, 1.0f, 1.0f, 1.0f};
// The background picture is cut to the shell's reference screen; other screens see it cropped, not stretched.
constexpr float kBackgroundAspect = 1920.0f / 1080.0f;
constexpr float kIndicatorSize = 180.0f;
// The static picture lies over the middle of the turning one, which turns clockwise, in degrees per frame.
constexpr float kStaticShare = 0.5f;
// At 2 degrees a frame a full turn takes 180 frames, so the turning speed follows the frame rate.
constexpr float kRotatingStep = -2.0f;
constexpr std::string_view kPicturesUser = "the loading screen";

// Null when there is no picture, which tells AddFadeMask to stay with the plain colour.
std::shared_ptr<platform::Sprite> BackgroundSprite() {
    const std::shared_ptr<platform::Texture2D> picture = RecipeContent::Texture(ShellPictures::kLoadingBackground, kPicturesUser);
    if (!picture) return nullptr;
    return platform::Sprite::Create(MakeBackdrop(*picture, kFadeMaskColor, kBackgroundAspect));
}

// The mask gets its final colour here, before the screen receives it, because the screen keeps
// that colour as the opaque end of its fade.
platform::Image& AddFadeMask(platform::GameObject& root) {
    platform::GameObject& maskObject = root.AddChild("FadeMask");
    auto& mask = maskObject.AddComponent<platform::Image>();
    TransformExtensions::StretchInBothAxis(mask.GetRectTransform());
    mask.color = kFadeMaskColor;
    std::shared_ptr<platform::Sprite> background = BackgroundSprite();
    // A plain mask needs no aspect ratio: it stays stretched over the whole root, and the fitter
    // is added only for a picture.
    if (!background) return mask;
    auto& fitter = maskObject.AddComponent<platform::AspectRatioFitter>();
    // The mask grows until it covers its parent with the ratio kept. On a 1440 × 1080 canvas it
    // becomes 1920 × 1080, so 240 units fall outside on the left and on the right.
    fitter.SetAspectMode(platform::AspectRatioFitter::AspectMode::EnvelopeParent);
    fitter.SetAspectRatio(kBackgroundAspect);
    mask.sprite = std::move(background);
    mask.color = kFadeMaskPictureColor;
    return mask;
}

// An image over the middle `share` of the indicator, with the picture of `address` when there is one.
platform::Image& AddIndicatorImage(platform::GameObject& parent, const char* name, const char* address, float share) {
    auto& image = parent.AddChild(name).AddComponent<platform::Image>();
    platform::RectTransform& rect = image.GetRectTransform();
    TransformExtensions::StretchInBothAxis(rect);
    // A share of 0.5 gives anchors 0.25 and 0.75, the middle 90 of the indicator's 180 units; a
    // share of 1 gives 0 and 1, the whole square. They are set after the stretch so that these
    // anchors are the ones that remain.
    rect.SetAnchorMin(glm::vec2(0.5f - share / 2.0f));
    rect.SetAnchorMax(glm::vec2(0.5f + share / 2.0f));
    image.sprite = RecipeContent::Sprite(address, kPicturesUser);
    return image;
}

}  // namespace

LoadingScreenObjects BuildLoadingScreen(platform::SceneBuilder& builder) {
    platform::GameObject& root = builder.CreateObject("GameLoadingScreen");
    MakeShellCanvas(root, kLoadingScreenSortingOrder);
    auto& screen = root.AddComponent<GameLoadingScreen>();
    screen.fadeMask = &AddFadeMask(root);

    platform::GameObject& indicatorObject = root.AddChild("LoadingIndicator");
    indicatorObject.AddRectTransform().SetSizeDelta({kIndicatorSize, kIndicatorSize});
    auto& indicator = indicatorObject.AddComponent<uiframework::LoadingIndicator>();
    indicator.canvasGroup = &indicatorObject.AddComponent<platform::CanvasGroup>();
    screen.loadingIndicator = &indicator;
    // The rotating image is added before the static one, so the static picture, as the later
    // sibling, is drawn on top. The spinner sits on this child alone, which keeps the static
    // picture still.
    platform::Image& rotating = AddIndicatorImage(indicatorObject, "RotatingLoadImage", ShellPictures::kLoadingRotating, 1.0f);
    rotating.GetGameObject().AddComponent<Spinner>()._spin = {0.0f, 0.0f, kRotatingStep};
    screen.rotatingLoadImage = &rotating;
    screen.staticLoadImage = &AddIndicatorImage(indicatorObject, "StaticLoadImage", ShellPictures::kLoadingStatic, kStaticShare);

    auto& installer = builder.CreateObject("LoadingScreenInstaller").AddComponent<LoadingScreenInstaller>();
    // InstallBindings throws without this reference, so it is set before the installer is handed
    // to the builder.
    installer.loadingScreenPresenter = &screen;
    builder.AddInstaller(installer);
    return {screen, installer};
}

}  // namespace gamesframework
