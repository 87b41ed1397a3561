/*
 * Binds the framework's shared services in a dependency container and offers ready-made prefab
 * recipes for them. The location provider, audio manager and orientation manager are components on
 * new prefab instances, while the scene manager is bound by interface to a class.
 * RegisterDefaultPrefabs needs the same three names as the installer's fields for the bindings to
 * reach its recipes.
 */
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"

#include <stdexcept>

#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/device/OrientationManager.h"
#include "gamesframework/localization/LocalizationData.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/sceneflow/GameSceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace gamesframework {
namespace {

void RequirePrefabName(const std::string& name, const char* field) {
    if (name.empty()) throw std::invalid_argument(std::string("GameFrameworkInstaller: the prefab name '") + field + "' is empty");
}

template <class T>
void RegisterRootWith(platform::PrefabRegistry& prefabs, const std::string& name) {
    prefabs.Register(name, [](platform::GameObject& root) { root.AddComponent<T>(); });
}

}  // namespace

void GameFrameworkInstaller::InstallBindings(platform::Container& container) {
    // All three names are checked before the first Bind, so an empty one throws with the container
    // still untouched; the message names the field, such as 'audioManager'.
    RequirePrefabName(locationProvider, "locationProvider");
    RequirePrefabName(audioManager, "audioManager");
    RequirePrefabName(orientationManager, "orientationManager");
    container.Bind<LocationProvider>().FromComponentInNewPrefab<LocationProvider>(locationProvider).AsSingle();
    container.Bind<AudioManager>().FromComponentInNewPrefab<AudioManager>(audioManager).AsSingle();
    container.Bind<OrientationManager>().FromComponentInNewPrefab<OrientationManager>(orientationManager).AsSingle();
    container.Bind<IGameSceneManager>().To<GameSceneManager>().AsSingle();
}

void GameFrameworkInstaller::RegisterDefaultPrefabs(platform::PrefabRegistry& prefabs, const std::string& locationProviderPrefab,
                                                    const std::string& audioManagerPrefab, const std::string& orientationManagerPrefab) {
    prefabs.Register(locationProviderPrefab, [](platform::GameObject& root) {
        // The data is created inside the recipe, so each object built from it gets its own
        // LocalizationData instead of sharing one.
        root.AddComponent<LocationProvider>()._localizationData = std::make_shared<LocalizationData>("LocalizationData");
    });
    prefabs.Register(audioManagerPrefab, [](platform::GameObject& root) {
        root.AddComponent<platform::AudioListener>();
        root.AddComponent<AudioManager>();
    });
    RegisterRootWith<OrientationManager>(prefabs, orientationManagerPrefab);
}

}  // namespace gamesframework
