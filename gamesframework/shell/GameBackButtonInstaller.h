#pragma once

#include <string>

#include "platform/di/Installer.h"
#include "platform/scenes/SceneRegistry.h"

namespace gamesframework {

// Binds the back button presenter to the BackButtonPresenter on a new instance of the canvas prefab,
// made on first resolve. The container must also reach the back button's action port
// (uiframework::ButtonActionInstaller), which the prefab's ButtonActionController is injected with.
// The instance belongs to the scene that is active when it is made.
class GameBackButtonInstaller : public platform::Installer {
public:
    GameBackButtonInstaller() = default;
    explicit GameBackButtonInstaller(std::string prefab) : backButtonCanvasPrefab(std::move(prefab)) {}

    std::string backButtonCanvasPrefab;

    // Throws std::invalid_argument when backButtonCanvasPrefab is empty.
    void InstallBindings(platform::Container& container) override;
};

// Registers the default back-button canvas: a root with a BackButtonPresenter and a "BackButton" child
// with an Image (the shell's back-button picture, or a plain colour without it), a Button and a
// ButtonActionController. False (with a log line) when the name is taken.
bool RegisterBackButtonCanvasPrefab(platform::PrefabRegistry& prefabs, std::string name);

}  // namespace gamesframework
