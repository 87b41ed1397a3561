#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/worlds/VovivOruzSessionEvent.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "gamesframework/localization/Language.h"
#include "gamesframework/localization/LocationProvider.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace games::voxel {

class PerformanceManager;
class ToolSelectionController;

// The free-build world ("VoxelPlayer"): makes the chosen world behind the loading cover, then shows it
// from the world data's spawn pose, with the frame-rate guard and the palette's greeting once it is
// made. A session event runs from enable to the first pause, then from each resume to the next pause
// or to disable. The engine settings it changes are put back when the scene ends.
class VoxelWorldController : public WorldSceneController {
public:
    // The sky's colour without a world data.
    static inline const platform::Color DefaultFogColor{0.0f, 0.682f, 1.0f, 1.0f};
    static constexpr float NPCMeshProgress = 0.75f;

    // Scene data.
    std::vector<gamesframework::Language::LanguageEnum> _supportedLanguages{gamesframework::Language::LanguageEnum::English};
    // Its object stays inactive until the game starts.
    platform::Ref<PerformanceManager> _performanceManager;
    platform::Ref<ToolSelectionController> _toolSelectionController;
    float _blockListInitialDelay = 1.5f;

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager, logger::TbLogger& logger,
                   gamesframework::IBackButtonPresenter& backButtonPresenter, gamesframework::LocationProvider& locationProvider);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool pause) override;

    // The first of _supportedLanguages equal to the code's language, else English; as text.
    std::string FilterSupportedLanguage(const std::string& languageCode) override;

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
    // Loads, meshes, then StartGame; the loading time goes to the session event.
    platform::Routine CreateWorld();

    gamesframework::LocationProvider* locationProvider_ = nullptr;
    std::unique_ptr<VovivOruzSessionEvent> analyticsEvent_;
};

}  // namespace games::voxel
