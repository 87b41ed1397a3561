/*
 * InstallBindings only tells the container how to get a presenter; the objects themselves come
 * from the recipe that RegisterBackButtonCanvasPrefab stores under a name. That name links the
 * two, so the installer must carry the one that was registered. The recipe puts the presenter on
 * the root and points it at the image and button of the child.
 */
#include "gamesframework/shell/GameBackButtonInstaller.h"

#include <stdexcept>
#include <utility>

#include "gamesframework/shell/BackButtonPresenter.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "gamesframework/shell/ShellPictures.h"
#include "gamesframework/utilities/RecipeContent.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "uiframework/ButtonActionController.h"

namespace gamesframework {
namespace {

// Over the games' canvases, under the loading screen.
constexpr int kBackButtonSortingOrder = 100;
const glm::vec2 kBackButtonSize{150.0f, 150.0f};
const glm::vec2 kBackButtonInset{40.0f, 40.0f};
// The plain colour; with its picture the image is white, so the picture keeps its own colours.
const platform::Color kBackButtonColor{1.0f, 0.62f, 0.2f, 1.0f};
const platform::Color kBackButtonPictureColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void GameBackButtonInstaller::InstallBindings(platform::Container& container) {
    // Checked at install time, so an unset name shows up here and not at the first resolve of the
    // presenter.
    if (backButtonCanvasPrefab.empty()) throw std::invalid_argument("GameBackButtonInstaller: backButtonCanvasPrefab is empty");
    container.Bind<IBackButtonPresenter>().FromComponentInNewPrefab<BackButtonPresenter>(backButtonCanvasPrefab).AsSingle();
}

bool RegisterBackButtonCanvasPrefab(platform::PrefabRegistry& prefabs, std::string name) {
    return prefabs.Register(std::move(name), [](platform::GameObject& root) {
        MakeShellCanvas(root, kBackButtonSortingOrder);
        auto& presenter = root.AddComponent<BackButtonPresenter>();
        platform::GameObject& buttonObject = root.AddChild("BackButton");
        // In the top-left corner.
        platform::RectTransform& rect = buttonObject.AddRectTransform();
        rect.SetAnchorMin({0.0f, 1.0f});
        rect.SetAnchorMax({0.0f, 1.0f});
        rect.SetPivot({0.0f, 1.0f});
        // Anchors and pivot are all at (0, 1), so this is the offset from the parent's top-left
        // corner to the button's. As y grows upwards, the inset of 40 is negated: the button
        // starts 40 units from the left and 40 below the top.
        rect.SetAnchoredPosition({kBackButtonInset.x, -kBackButtonInset.y});
        rect.SetSizeDelta(kBackButtonSize);
        auto& image = buttonObject.AddComponent<platform::Image>();
        image.sprite = RecipeContent::Sprite(ShellPictures::kBackButton, "the back button");
        // Chosen by whether the sprite was found. The presenter captures this colour in its first
        // Ready and restores it on Show.
        image.color = image.sprite ? kBackButtonPictureColor : kBackButtonColor;
        // The presenter needs its image and button before its first Ready, which otherwise logs an
        // error and leaves the button as it is.
        presenter.buttonImage = &image;
        presenter.button = &buttonObject.AddComponent<platform::Button>();
        presenter.buttonObject = &buttonObject;
        buttonObject.AddComponent<uiframework::ButtonActionController>();
    });
}

}  // namespace gamesframework
