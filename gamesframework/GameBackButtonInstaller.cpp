/*
 * Ties the back button's presenter to a prefab by name: the installer binds the interface to that
 * prefab, and the registration supplies the function that builds it. Both must be given the same
 * name, and the prefab has to be registered before the container creates the presenter.
 */
#include "gamesframework/GameBackButtonInstaller.h"

#include <stdexcept>
#include <utility>

#include "gamesframework/BackButtonPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "uiframework/ButtonActionController.h"

namespace gamesframework {

void GameBackButtonInstaller::InstallBindings(platform::Container& container) {
    // An empty name is refused at installation, not later when the presenter is first needed.
    if (backButtonCanvasPrefab.empty()) throw std::invalid_argument("GameBackButtonInstaller: backButtonCanvasPrefab is empty");
    container.Bind<IBackButtonPresenter>().FromComponentInNewPrefab<BackButtonPresenter>(backButtonCanvasPrefab).AsSingle();
}

bool RegisterBackButtonCanvasPrefab(platform::PrefabRegistry& prefabs, std::string name) {
    return prefabs.Register(std::move(name), [](platform::GameObject& root) {
        auto& presenter = root.AddComponent<BackButtonPresenter>();
        platform::GameObject& buttonObject = root.AddChild("BackButton");
        // The presenter's pointers refer to parts of the same object tree.
        presenter.buttonImage = &buttonObject.AddComponent<platform::Image>();
        presenter.button = &buttonObject.AddComponent<platform::Button>();
        presenter.buttonObject = &buttonObject;
        buttonObject.AddComponent<uiframework::ButtonActionController>();
    });
}

}  // namespace gamesframework
