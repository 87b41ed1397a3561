#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/worlds/WorldSceneSettings.h"
#include "gamesframework/localization/Language.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}

namespace games::voxel {

class CharacterSkills;

// What the world scenes of the voxel games share around the base's loading: the loading cover that
// shows the meshing progress and fades out once the world is made, the player's view placed at the
// world data's spawn pose, and the engine settings of play, put back when the scene ends.
class WorldSceneController : public BaseWorldController {
public:
    static constexpr float LoadingScreenFadeTime = 0.5f;

    // Scene data.
    // The player's view, placed at the spawn pose.
    platform::Ref<platform::Transform> _player;
    platform::Ref<LoadingScreenController> _loadingScreen;
    std::vector<gamesframework::Language::LanguageEnum> _supportedLanguages{gamesframework::Language::LanguageEnum::English};

    void OnCreateWorldMeshProgress(float progress) override;
    // The first of _supportedLanguages equal to the code's language, else English; as text.
    std::string FilterSupportedLanguage(const std::string& languageCode) override;

    // Orientation, then position, from the world data's spawn pose.
    virtual void RespawnPlayer();

protected:
    // The base enable step, then the loading cover on.
    void EnableScene();
    // Fires OnDisableAction when `fireDisableAction`, the base disable step, the mesher's shared lists
    // emptied, the engine settings put back.
    void DisableScene(bool fireDisableAction);

    // Loads the world, meshes it (progress up to 1), tells SetLoadingTime how long that took, then
    // StartGame.
    platform::Routine CreateWorld();
    virtual void SetLoadingTime(int /*milliseconds*/) {}
    // After the world is made; this one fades the loading cover out.
    virtual void StartGame();
    // The player's body sleeps, its collider is off and its controller waits while the world is made.
    void FreezePlayer();
    void UnfreezePlayer();
    // The orientation forced on a first-person player's view (else set on _player), then the position.
    void PlacePlayer(glm::vec3 position, glm::vec3 orientation);
    // Hides the back button, waits 1 s, hands the world to `character` and runs `createWorld` with the
    // player frozen, hangs the world under this object, frees and places the player, turns
    // multi-touch on and shows the back button.
    platform::Routine FirstPersonStart(platform::Ref<CharacterSkills> character, std::function<platform::Routine()> createWorld);

    WorldSceneSettings settings_;
};

}  // namespace games::voxel
