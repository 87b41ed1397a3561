/*
 * Passes the engine to four registration functions, one for each group of scenes, and builds the
 * backdrop that several scenes can share.
 */
#include "games/pipoloop/PipoloopScenes.h"

#include "games/pipoloop/PipoloopContent.h"
#include "games/pipoloop/cutscenes/CutsceneScenes.h"
#include "games/pipoloop/flow/InstallerScene.h"
#include "games/pipoloop/levels/LevelScene.h"
#include "games/pipoloop/screens/PipoloopCamera.h"
#include "games/pipoloop/screens/PipoloopScreens.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"

namespace games::pipoloop {

void RegisterPipoloopScenes(platform::Engine& engine) {
    RegisterInstallerScene(engine);
    RegisterPipoloopScreens(engine);
    RegisterLevelScenes(engine);
    RegisterCutsceneScenes(engine);
}

// Wide enough for any phone; softened so the buttons stand out.
void AddLandscape(platform::SceneBuilder& builder) {
    platform::GameObject& landscape = builder.CreateObject("Landscape");
    landscape.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    auto& picture = landscape.AddComponent<platform::SpriteRenderer>();
    // The larger side is 3.6 half heights, or 1.8 full heights. If the picture is missing the
    // sprite is null, but the object is still created.
    picture.sprite = PipoloopContent::WorldPicture("Pipoloop/Landscape", 3.6f * kHalfHeight);
    // Alpha 0.7 lets 30 percent of what lies behind show through.
    picture.color = {1.0f, 1.0f, 1.0f, 0.7f};
}

}  // namespace games::pipoloop
