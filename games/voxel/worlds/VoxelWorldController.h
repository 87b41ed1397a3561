#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/worlds/VovivOruzSessionEvent.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "gamesframework/localization/Language.h"
#include "gamesframework/localization/LocationProvider.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace games::voxel {

class CharacterSkills;
class FlyButtonHandler;
class JumpButtonHandler;
class NPCFactory;
class PerformanceManager;
class ToolSelectionController;

// The free-build world ("VoxelPlayer"): makes the chosen world and its NPCs (none on a low-end device)
// behind the loading cover with the player frozen, then shows it from the world data's spawn pose,
// with the frame-rate guard and the palette's greeting once it is made. A session event counts the
// blocks built and broken and the time flown from enable to the first pause, then from each resume
// to the next pause or to disable. The engine settings it changes are put back when the scene ends.
class VoxelWorldController : public WorldSceneController, public IBlockListener {
public:
    // The sky's colour without a world data.
    static inline const platform::Color DefaultFogColor{0.0f, 0.682f, 1.0f, 1.0f};
    static constexpr float NPCMeshProgress = 0.75f;

    // Scene data. The player's object is _player.
    platform::Ref<CharacterSkills> _character;
    // Its object stays inactive until the game starts.
    platform::Ref<PerformanceManager> _performanceManager;
    platform::Ref<ToolSelectionController> _toolSelectionController;
    float _blockListInitialDelay = 1.5f;
    platform::Ref<JumpButtonHandler> _jumpMode;
    platform::Ref<FlyButtonHandler> _flyMode;
    // Unset: no NPCs.
    platform::Ref<NPCFactory> _npcFactory;

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager, logger::TbLogger& logger,
                   gamesframework::IBackButtonPresenter& backButtonPresenter, gamesframework::LocationProvider& locationProvider);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool pause) override;

    // The spawn orientation forced on the player's view, then the spawn position.
    void RespawnPlayer() override;

    // The panels' switches: the fly time counts while flying.
    void FlyEnable();
    void JumpEnable();

    void OnBlockCreated(BlockType type) override;
    void OnBlockRemoved(BlockType type) override;
    void OnBlockChanged(BlockType /*type*/) override {}

    // An NPC factory is set and the world data lists NPCs.
    bool HasNPCs() const;

    // The session event running now; null without a logger.
    VovivOruzSessionEvent* AnalyticsEvent() const { return analyticsEvent_.get(); }

protected:
    // The frame-rate guard on, the palette's greeting after _blockListInitialDelay, the cover fading.
    void StartGame() override;

private:
    // Remembers anti-aliasing and the frame rate, sets 0 and 60; the fog colour goes to the guard.
    void SetupQuality(platform::Color fogColor);
    void StartFirstBlockAnimation();
    // Finishes and logs the running event with the view distance and the world.
    void SendAnalyticsEvents();
    // A new event replaces the running one (which is not logged).
    void StartAnalyticsEvent();

    platform::Routine StartRoutine();
    // Loads, meshes (to 0.75 when NPCs follow), makes the NPCs, then StartGame; the loading time goes
    // to the session event.
    platform::Routine CreateWorld();
    platform::Routine CreateNPCs();

    // The project's; it may go before this scene does.
    platform::Ref<gamesframework::LocationProvider> locationProvider_;
    std::unique_ptr<VovivOruzSessionEvent> analyticsEvent_;
    platform::Event<>::ListenerId respawnListener_ = 0;
};

}  // namespace games::voxel
