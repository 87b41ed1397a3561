/*
 * Registration and building are separate steps. RegisterGamesEntryScene gives the engine the
 * prefabs and a pointer to the build function; that function, when called, fills the scene through
 * the builder it receives. The installers provide the bindings, and the GameLoader object starts
 * the game from its Start.
 */
#include "gamesframework/sceneflow/GamesEntryScene.h"

#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/sceneflow/GameLoader.h"
#include "gamesframework/shell/GameBackButtonInstaller.h"
#include "gamesframework/shell/LoadingScreenInstaller.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "uiframework/ButtonActionInstaller.h"

namespace gamesframework {
namespace {

constexpr const char* kEntryScene = "GamesEntryScene";
// These prefab names are used twice, to register the prefabs and to tell the installers what to
// instantiate. Sharing the constants keeps the two sides equal; with a mismatch an installer would
// ask for a name not registered here.
constexpr const char* kLocationProviderPrefab = "LocationProvider";
constexpr const char* kAudioManagerPrefab = "AudioManager";
constexpr const char* kOrientationManagerPrefab = "OrientationManager";
constexpr const char* kBackButtonCanvasPrefab = "BackButtonCanvas";

void BuildGamesEntryScene(platform::SceneBuilder& builder) {
    auto& framework = builder.AddInstaller<GameFrameworkInstaller>();
    framework.locationProvider = kLocationProviderPrefab;
    framework.audioManager = kAudioManagerPrefab;
    framework.orientationManager = kOrientationManagerPrefab;
    builder.AddInstaller<GameBackButtonInstaller>(kBackButtonCanvasPrefab);
    // Supplies the action port that the back button's ButtonActionController is injected with, so
    // the back button installer above depends on it.
    builder.AddInstaller<uiframework::ButtonActionInstaller>();
    platform::GameObject& events = builder.CreateObject("EventSystem");
    events.AddComponent<platform::EventSystem>();
    events.AddComponent<platform::StandaloneInputModule>();
    BuildLoadingScreen(builder);
    builder.CreateObject("GameLoader").AddComponent<GameLoader>();
}

}  // namespace

void RegisterGamesEntryScene(platform::Engine& engine) {
    // The prefabs are registered before the scene, so they are in place by the time the build
    // function can run.
    GameFrameworkInstaller::RegisterDefaultPrefabs(engine.Prefabs(), kLocationProviderPrefab, kAudioManagerPrefab,
                                                   kOrientationManagerPrefab);
    RegisterBackButtonCanvasPrefab(engine.Prefabs(), kBackButtonCanvasPrefab);
    engine.Scenes().Register(kEntryScene, &BuildGamesEntryScene);
}

}  // namespace gamesframework
