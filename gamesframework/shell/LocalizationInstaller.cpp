/*
 * Registers a factory instead of a finished manager, so the current engine is looked up when the
 * manager is made, not while bindings are installed. AsSingle shares that one manager.
 */
#include "gamesframework/shell/LocalizationInstaller.h"

#include <memory>

#include "gamesframework/shell/LocalizationManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

namespace gamesframework {

void LocalizationInstaller::InstallBindings(platform::Container& container) {
    container.Bind<ILocalizationManager>()
        .FromMethod([](platform::Container&) { return std::make_shared<LocalizationManager>(platform::Engine::Current().Localization()); })
        .AsSingle();
}

}  // namespace gamesframework
