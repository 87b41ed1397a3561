/*
 * Binds the localization interface to one shared manager, so its users also share its cached
 * locale list.
 */
#include "gamesframework/LocalizationInstaller.h"

#include <memory>

#include "gamesframework/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"

namespace gamesframework {

void LocalizationInstaller::InstallBindings(platform::Container& container) {
    container.Bind<ILocalizationManager>()
        .FromMethod([](platform::Container&) {
            // The engine is looked up when the manager is made, not when the binding is declared.
            return std::make_shared<LocalizationManager>(platform::Engine::Current().Localization());
        })
        .AsSingle();
}

}  // namespace gamesframework
