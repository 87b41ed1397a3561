/*
 * Registers the host's services and the game config list in a container, which then connects them
 * through their interfaces.
 */
#include "host/Installers.h"

#include "host/GameMetadataLoader.h"
#include "host/GameSceneLoader.h"
#include "host/LanguageHandler.h"
#include "host/ReactNativeMessenger.h"
#include "platform/di/Container.h"

namespace host {

void GameInitializerInstaller::InstallBindings(platform::Container& container) {
    container.Bind<IReactNativeMessenger>().To<ReactNativeMessengerAndroid>().AsSingle();
    container.Bind<ILanguageHandler>().To<LanguageHandler>().AsSingle();
    container.Bind<IGameMetadataLoader>().To<GameMetadataLoader>().AsSingle();
    // Both types lead to one instance, so code asking for the class sees the same current handler
    // as code using the interface.
    container.Bind<IGameSceneLoader, GameSceneLoader>().To<GameSceneLoader>().AsSingle();
}

void GamesConfigsListInstaller::InstallBindings(platform::Container& container) {
    container.Bind<gamesframework::GameConfigList>().FromInstance(gameConfigs);
}

}  // namespace host
