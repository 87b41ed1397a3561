/*
 * Binds what the coloring book's screens have injected: factories for cell data, the chosen card
 * data and the scene loader. The bundle manager is not bound here, so the container must be able
 * to resolve one by the time a factory runs.
 */
#include "games/coloringbook/ColoringBookInstallers.h"

#include <memory>

#include "games/coloringbook/ColoringBookCardCellData.h"
#include "games/coloringbook/ColoringBookPackCellData.h"
#include "games/coloringbook/ColoringCardData.h"
#include "games/coloringbook/SceneLoader.h"
#include "platform/di/Container.h"

namespace games::coloringbook {

void ColoringBookInstaller::InstallBindings(platform::Container& container) {
    // The bundle manager is resolved inside the lambda, when cell data is made, not while the
    // bindings are installed.
    container.BindFactory<std::shared_ptr<ColoringBookPackCellData>, std::shared_ptr<ColoringBookPagesList>>().FromMethod(
        [](platform::Container& owner, std::shared_ptr<ColoringBookPagesList> pack) {
            return std::make_shared<ColoringBookPackCellData>(std::move(pack), owner.Resolve<bundles::IBundleManager>());
        });
    container.BindFactory<std::shared_ptr<ColoringBookCardCellData>, std::shared_ptr<ColoringBookPageConfig>>().FromMethod(
        [](platform::Container& owner, std::shared_ptr<ColoringBookPageConfig> page) {
            return std::make_shared<ColoringBookCardCellData>(std::move(page), owner.Resolve<bundles::IBundleManager>());
        });
}

void ColoringCardDataInstaller::InstallBindings(platform::Container& container) {
    // The instance is made at once, and sharing it lets one screen read the pack another has
    // chosen.
    container.Bind<IColoringCardData>().FromInstance(std::make_shared<ColoringCardData>());
}

void SceneLoaderInstaller::InstallBindings(platform::Container& container) { container.Bind<ISceneLoader>().To<SceneLoader>().AsSingle(); }

}  // namespace games::coloringbook
