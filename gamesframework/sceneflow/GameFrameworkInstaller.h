#pragma once

#include <string>

#include "platform/di/Installer.h"
#include "platform/scenes/SceneRegistry.h"

namespace gamesframework {

// Binds the open game's services in the entry scene's container, each single: the location provider,
// the audio manager and the orientation manager from new instances of their prefabs (made when first
// asked for), and the scene manager.
class GameFrameworkInstaller : public platform::Installer {
public:
    // Prefab names.
    std::string locationProvider;
    std::string audioManager;
    std::string orientationManager;

    // Throws std::invalid_argument, binding nothing, when a prefab name is empty.
    void InstallBindings(platform::Container& container) override;

    // Minimal prefabs for the three services under the given names: a root with the component (the
    // audio manager's root also carries the listener).
    static void RegisterDefaultPrefabs(platform::PrefabRegistry& prefabs, const std::string& locationProviderPrefab,
                                       const std::string& audioManagerPrefab, const std::string& orientationManagerPrefab);
};

}  // namespace gamesframework
