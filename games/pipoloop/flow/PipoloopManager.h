#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::pipoloop {

class LevelData;

// The pipe puzzle's game manager, in the installer scene while the game is open: the current pack
// and level, the progress in the stored settings, and every move between the game's scenes.
//
// Stored keys, K(p) being GetPackInternalName(p) = "PIPOLOOP_<pack name>_pack_<p>": K(p) (1 once the
// manager has started), K(p) + "_level-" + level scene (1 unlocked, 0 locked), K(p) + "completed",
// K(p) + "stars", K(p) + "_introCutsceneWatched", K(p) + "_endCutsceneWatched". Each change is saved
// at once, so a killed game keeps its solved levels.
class PipoloopManager : public platform::Component {
public:
    static constexpr const char* GAME_PREFIX = "PIPOLOOP";
    static constexpr const char* kPackSelectorScene = "PipoloopPackSelector";
    static constexpr const char* kLevelSelectorScene = "PipoloopLevelSelector";

    // Template data.
    std::shared_ptr<LevelData> levelData;
    int currentLevel = 0;  // 0-based

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                   LevelCompleteDialog& levelCompleteDialog);

    // Starts the music and stores K(p) = 1 for every pack.
    void Start() override;

    // Levels in the current pack; 0 without one.
    int MaxLevels() const;
    int MaxPacks() const { return maxPacks_; }
    int CurrentPackNumber() const { return currentPackNumber_; }
    void SetCurrentPackNumber(int pack);
    const std::vector<gamesframework::ScenePicker>* CurrentPack() const { return currentPack_; }

    std::string GetPackInternalName(int pack) const;
    // An index outside the pack's levels throws std::invalid_argument.
    std::string GetLevelName(int pack, int level) const;
    std::string GetLevelName(int level) const;
    const std::string& GetLevelSceneName(int pack, int level) const;
    std::string GetPackDisplayName(int pack) const;
    static std::string CompletedKey(const std::string& packKey) { return packKey + "completed"; }
    static std::string StarsKey(const std::string& packKey) { return packKey + "stars"; }
    static std::string IntroCutsceneKey(const std::string& packKey) { return packKey + "_introCutsceneWatched"; }
    static std::string EndCutsceneKey(const std::string& packKey) { return packKey + "_endCutsceneWatched"; }

    // Unlocks the next level of the pack, or marks the pack completed after its last.
    void FinishLevel();
    void LoadPackSelectorScene(bool shouldSaveHistory);
    void LoadLevelSelectorScene();
    void LoadLevelScene(int level, bool shouldSaveHistory);
    void LoadPreviousScene();
    void RestartLevel();
    void LoadIntroCutscene();
    void LoadEndCutscene(bool shouldSaveHistory);
    // The dialog's next: the next level, else the end cutscene the first time, else the level screen.
    void PlayNextLevel();
    // Whether the current pack's end cutscene was watched.
    bool WatchedCutscene() const;

private:
    void HideDialog() const;
    void StopMusic() const;
    const std::vector<gamesframework::ScenePicker>& LevelsOf(int pack) const;

    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
    platform::Ref<gamesframework::AudioManager> audioManager_;
    platform::Ref<LevelCompleteDialog> levelCompleteDialog_;
    const std::vector<gamesframework::ScenePicker>* currentPack_ = nullptr;
    int currentPackNumber_ = 0;
    int maxPacks_ = 0;
};

}  // namespace games::pipoloop
