/*
 * Keeps the player's progress in the stored settings and moves between the game's scenes. Level
 * questions come down to the position of currentLevel_ in the list, and HasNextLevel is the one
 * place that works it out for the unlock, play and query methods. Construct must run before any
 * scene change, because those calls go through the scene manager it keeps.
 */
#include "games/linavo/LinavoGameManager.h"

#include <algorithm>

#include "games/linavo/PlayerScripts.h"
#include "platform/engine/Engine.h"
#include "platform/services/StoredSettings.h"
#include "platform/util/EngineLog.h"

namespace games::linavo {
namespace {

platform::StoredSettings& Settings() { return platform::Engine::Current().Settings(); }

}  // namespace

void LinavoGameManager::Construct(gamesframework::IGameSceneManager& gameSceneManager) {
    gameSceneManager_ = &gameSceneManager;
    // The level list has to be assigned before this runs, or the first level is not unlocked here.
    // The check also avoids the error line an empty list would cause.
    if (!Levels().empty()) UnlockLevel(0);
}

const std::vector<gamesframework::LevelInfo>& LinavoGameManager::Levels() const {
    // A static empty list gives the returned reference something lasting to refer to when no
    // levels are assigned.
    static const std::vector<gamesframework::LevelInfo> none;
    return levels ? levels->Levels() : none;
}

void LinavoGameManager::UnlockLevel(int index) {
    if (index < 0 || index >= static_cast<int>(Levels().size())) {
        platform::EngineLog::Error("LinavoGameManager.UnlockLevel: there is no level " + std::to_string(index) + " of " +
                                   std::to_string(Levels().size()));
        return;
    }
    UnlockLevel(Levels()[static_cast<size_t>(index)].sceneToLoad);
}

void LinavoGameManager::UnlockLevel(const std::string& levelName) {
    // An unlocked level returns early, so repeated calls do not write the settings file again.
    if (IsLevelUnlocked(levelName)) return;
    Settings().SetInt(UnlockKey(levelName), 1);
    Settings().Save();
}

bool LinavoGameManager::IsLevelUnlocked(const std::string& levelName) const { return Settings().HasKey(UnlockKey(levelName)); }

int LinavoGameManager::GetLevelScore(const std::string& levelName) const { return Settings().GetInt(ScoreKey(levelName), 0); }

void LinavoGameManager::UpdateLevelScore(const std::string& levelName, int score) {
    // A first result is stored even when it is 0, because the key does not exist yet. With a
    // stored 2, a new 1 or 2 returns here and a new 3 is written.
    if (score <= GetLevelScore(levelName) && Settings().HasKey(ScoreKey(levelName))) return;
    Settings().SetInt(ScoreKey(levelName), std::max(score, GetLevelScore(levelName)));
    Settings().Save();
}

bool LinavoGameManager::HasNextLevel(int& nextLevelIndex) const {
    const std::vector<gamesframework::LevelInfo>& list = Levels();
    const auto current = std::find_if(list.begin(), list.end(), [this](const gamesframework::LevelInfo& level) {
        return level.sceneToLoad.sceneName == currentLevel_.sceneName;
    });
    // In a list of five, a current level at index 1 gives 2 and true, while the last one at index
    // 4 gives 5 and false. An unlisted level gives 0, which is true unless the list is empty.
    nextLevelIndex = current == list.end() ? 0 : static_cast<int>(current - list.begin()) + 1;
    return nextLevelIndex < static_cast<int>(list.size());
}

bool LinavoGameManager::HasNextLevel() const {
    int next = 0;
    return HasNextLevel(next);
}

bool LinavoGameManager::IsNextLevelUnlocked() const {
    int next = 0;
    // The order matters: next is a valid index only when HasNextLevel has returned true.
    return HasNextLevel(next) && IsLevelUnlocked(Levels()[static_cast<size_t>(next)].sceneToLoad);
}

void LinavoGameManager::UnlockNextLevel() {
    int next = 0;
    if (HasNextLevel(next)) UnlockLevel(next);
}

void LinavoGameManager::StartGame() {
    if (PlayerScripts* character = player.Get()) character->StartGame();
}

void LinavoGameManager::PlayNextLevel() {
    int next = 0;
    if (!HasNextLevel(next)) {
        GoBack();
        return;
    }
    // The current level moves on before the load, so later next-level questions count from the new
    // level.
    currentLevel_ = Levels()[static_cast<size_t>(next)].sceneToLoad;
    gameSceneManager_->LoadGameScene(currentLevel_.sceneName, false, false, {});
}

void LinavoGameManager::RestartLevel() { gameSceneManager_->ReloadCurrentScene(); }

void LinavoGameManager::GoBack() { gameSceneManager_->LoadPreviousScene(); }

void LinavoGameManager::LoadLevelSelectScene() { gameSceneManager_->LoadGameScene(levelSelectScene.sceneName, true, false, {}); }

void LinavoGameManager::DebugUnlockAll() {
    // Each level still locked is saved separately, and those already open are skipped.
    for (const gamesframework::LevelInfo& level : Levels()) UnlockLevel(level.sceneToLoad);
}

}  // namespace games::linavo
