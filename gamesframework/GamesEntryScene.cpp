/*
 * Registers the entry scene and the prefabs it relies on. RegisterGamesEntryScene gives the engine
 * the prefabs first and then the scene's build function, which adds the installers, the input
 * objects, the loading screen and the game loader. Prefabs and installers meet only through their
 * names, so registration and building share the constants below.
 */
#include "gamesframework/GamesEntryScene.h"

#include "gamesframework/GameBackButtonInstaller.h"
#include "gamesframework/GameFrameworkInstaller.h"
#include "gamesframework/GameLoader.h"
#include "gamesframework/LoadingScreenInstaller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "uiframework/ButtonActionInstaller.h"

namespace gamesframework {
namespace {

constexpr const char* kEntryScene = "GamesEntryScene";
constexpr const char* kLocationProviderPrefab = "LocationProvider";
constexpr const char* kAudioManagerPrefab = "AudioManager";
constexpr const char* kOrientationManagerPrefab = "OrientationManager";
constexpr const char* kBackButtonCanvasPrefab = "BackButtonCanvas";

void BuildGamesEntryScene(platform::SceneBuilder& builder) {
    auto& framework = builder.AddInstaller<GameFrameworkInstaller>();
    framework.locationProvider = kLocationProviderPrefab;
    framework.audioManager = kAudioManagerPrefab;
    framework.orientationManager = kOrientationManagerPrefab;
    // The argument is the name registered for the back button canvas; the installer throws if it
    // is empty.
    builder.AddInstaller<GameBackButtonInstaller>(kBackButtonCanvasPrefab);
    builder.AddInstaller<uiframework::ButtonActionInstaller>();
    platform::GameObject& events = builder.CreateObject("EventSystem");
    events.AddComponent<platform::EventSystem>();
    events.AddComponent<platform::StandaloneInputModule>();
    // This adds its own installer to the builder; the objects it returns are not needed here.
    BuildLoadingScreen(builder);
    builder.CreateObject("GameLoader").AddComponent<GameLoader>();
}

}  // namespace

void RegisterGamesEntryScene(platform::Engine& engine) {
    GameFrameworkInstaller::RegisterDefaultPrefabs(engine.Prefabs(), kLocationProviderPrefab, kAudioManagerPrefab, kOrientationManagerPrefab);
    RegisterBackButtonCanvasPrefab(engine.Prefabs(), kBackButtonCanvasPrefab);
    // The build function is passed by address, so it must keep a signature that takes just the
    // builder.
    engine.Scenes().Register(kEntryScene, &BuildGamesEntryScene);
}

}  // namespace gamesframework
