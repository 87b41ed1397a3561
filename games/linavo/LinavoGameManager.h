#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/levels/LevelInfo.h"
#include "gamesframework/levels/LevelInfoList.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::linavo {

class PlayerScripts;

// The open game's level list, the level being played and the stored progress: a level is unlocked
// while "TB_QX_LNV_" + its scene name exists, and "<that key>_score" holds its best star count.
// Every change is written to the settings file at once, so a view killed right after a won level
// keeps it.
class LinavoGameManager : public platform::Component {
public:
    static constexpr const char* kKeyPrefix = "TB_QX_LNV_";
    static constexpr const char* kScoreSuffix = "_score";

    platform::Ref<PlayerScripts> player;
    gamesframework::ScenePicker levelSelectScene;
    std::shared_ptr<const gamesframework::LevelInfoList> levels;

    // Keeps the scene manager and unlocks level 0.
    void Construct(gamesframework::IGameSceneManager& gameSceneManager);

    const std::vector<gamesframework::LevelInfo>& Levels() const;
    const gamesframework::ScenePicker& CurrentLevel() const { return currentLevel_; }
    void SetCurrentLevel(gamesframework::ScenePicker level) { currentLevel_ = std::move(level); }

    // An index outside the list unlocks nothing (with an error line).
    void UnlockLevel(int index);
    void UnlockLevel(const gamesframework::ScenePicker& level) { UnlockLevel(level.sceneName); }
    void UnlockLevel(const std::string& levelName);
    bool IsLevelUnlocked(const gamesframework::ScenePicker& level) const { return IsLevelUnlocked(level.sceneName); }
    bool IsLevelUnlocked(const std::string& levelName) const;
    int GetLevelScore(const gamesframework::ScenePicker& level) const { return GetLevelScore(level.sceneName); }
    int GetLevelScore(const std::string& levelName) const;
    // Keeps the larger of score and the stored best.
    void UpdateLevelScore(const gamesframework::ScenePicker& level, int score) { UpdateLevelScore(level.sceneName, score); }
    void UpdateLevelScore(const std::string& levelName, int score);

    // The index after CurrentLevel's in the list (0 when it is not listed); true when it is in the list.
    bool HasNextLevel(int& nextLevelIndex) const;
    bool HasNextLevel() const;
    bool IsNextLevelUnlocked() const;
    void UnlockNextLevel();

    // The registered character's StartGame.
    void StartGame();
    // The next level's scene without history, or back when there is none.
    void PlayNextLevel();
    void RestartLevel();
    void GoBack();
    void LoadLevelSelectScene();
    void DebugUnlockAll();

private:
    static std::string UnlockKey(const std::string& levelName) { return kKeyPrefix + levelName; }
    static std::string ScoreKey(const std::string& levelName) { return kKeyPrefix + levelName + kScoreSuffix; }

    gamesframework::ScenePicker currentLevel_;
    gamesframework::IGameSceneManager* gameSceneManager_ = nullptr;
};

}  // namespace games::linavo
