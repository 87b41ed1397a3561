#include "games/piano/PianoScenes.h"

#include "games/piano/PianoFreePlayScene.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"

namespace games::piano {
namespace {

// The piano binds no services of its own: its installer scene is empty.
void BuildInstallerScene(platform::SceneBuilder& /*builder*/) {}

}  // namespace

void RegisterPianoScenes(platform::Engine& engine) {
    engine.Scenes().Register(kPianoInstallerScene, &BuildInstallerScene);
    engine.Scenes().Register(kPianoFreePlayScene, &BuildPianoFreePlay);
    engine.Prefabs().Register(kFallingNotePrefab, &BuildFallingNote);
}

}  // namespace games::piano
