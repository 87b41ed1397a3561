/*
 * Keeps the current pack and level, writes progress to the stored settings and carries out the
 * scene changes. Construct supplies the scene, audio and dialog objects; Start then selects the
 * initial pack, and until a pack is selected MaxLevels is 0. A solved level goes through
 * FinishLevel, which stores progress, and PlayNextLevel, which moves on. The key builders are
 * shared with OnFinishCutscene, so both sides read and write the same entries.
 */
#include "games/pipoloop/flow/PipoloopManager.h"

#include <stdexcept>

#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/LevelData.h"
#include "games/pipoloop/flow/StoredProgress.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"

namespace games::pipoloop {
namespace {

// Lets LevelsOf return a reference even without level data; every level index is then out of
// range.
const std::vector<gamesframework::ScenePicker> kNoLevels;

}  // namespace

void PipoloopManager::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                                LevelCompleteDialog& levelCompleteDialog) {
    sceneManager_ = &sceneManager;
    audioManager_ = &audioManager;
    levelCompleteDialog_ = &levelCompleteDialog;
}

void PipoloopManager::Start() {
    if (auto* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
    maxPacks_ = levelData ? levelData->nPacks : 0;
    for (int pack = 0; pack < maxPacks_; ++pack) StoredProgress::Store(GetPackInternalName(pack), 1);
    SetCurrentPackNumber(currentPackNumber_);
}

int PipoloopManager::MaxLevels() const { return currentPack_ ? static_cast<int>(currentPack_->size()) : 0; }

// `currentPack_` points into `levelData`, so after replacing the data this must be called again.
// The number is stored as given, while the list for an unknown number is pack 0's.
void PipoloopManager::SetCurrentPackNumber(int pack) {
    currentPackNumber_ = pack;
    currentPack_ = levelData ? &(*levelData)[pack] : nullptr;
}

const std::vector<gamesframework::ScenePicker>& PipoloopManager::LevelsOf(int pack) const {
    return levelData ? (*levelData)[pack] : kNoLevels;
}

// Changing a pack's name or number changes its keys, and progress stored under the old ones is no
// longer found.
std::string PipoloopManager::GetPackInternalName(int pack) const {
    return std::string(GAME_PREFIX) + "_" + GetPackDisplayName(pack) + "_pack_" + std::to_string(pack);
}

std::string PipoloopManager::GetLevelName(int pack, int level) const {
    return GetPackInternalName(pack) + "_level-" + GetLevelSceneName(pack, level);
}

std::string PipoloopManager::GetLevelName(int level) const { return GetLevelName(currentPackNumber_, level); }

const std::string& PipoloopManager::GetLevelSceneName(int pack, int level) const {
    const std::vector<gamesframework::ScenePicker>& levels = LevelsOf(pack);
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        throw std::invalid_argument("PipoloopManager: the pack " + std::to_string(pack) + " has no level " + std::to_string(level));
    }
    return levels[static_cast<size_t>(level)].sceneName;
}

std::string PipoloopManager::GetPackDisplayName(int pack) const { return levelData ? levelData->GetPackName(pack) : std::string(); }

// With 10 levels, finishing level 8 unlocks level 9; finishing level 9 gives next = 10, which is
// not below 10, so the pack is marked completed. Solving a level again just stores the same 1.
void PipoloopManager::FinishLevel() {
    const int next = currentLevel + 1;
    if (next < MaxLevels()) {
        StoredProgress::Store(GetLevelName(next), 1);
    } else {
        StoredProgress::Store(CompletedKey(GetPackInternalName(currentPackNumber_)), 1);
    }
}

void PipoloopManager::LoadPackSelectorScene(bool shouldSaveHistory) {
    HideDialog();
    if (sceneManager_) sceneManager_->LoadGameScene(kPackSelectorScene, shouldSaveHistory, false);
}

void PipoloopManager::LoadLevelSelectorScene() {
    if (sceneManager_) sceneManager_->LoadGameScene(kLevelSelectorScene, true, false);
}

void PipoloopManager::LoadLevelScene(int level, bool shouldSaveHistory) {
    // Looked up first, so an invalid level throws before `currentLevel` changes.
    const std::string scene = GetLevelSceneName(currentPackNumber_, level);
    currentLevel = level;
    if (sceneManager_) sceneManager_->LoadGameScene(scene, shouldSaveHistory, false);
}

void PipoloopManager::LoadPreviousScene() {
    HideDialog();
    if (sceneManager_) sceneManager_->LoadPreviousScene();
}

void PipoloopManager::RestartLevel() {
    HideDialog();
    if (sceneManager_) sceneManager_->ReloadCurrentScene();
}

void PipoloopManager::LoadIntroCutscene() {
    // The cutscene plays its own looping music, so the background music is stopped before the
    // scene changes.
    StopMusic();
    if (sceneManager_ && levelData)
        sceneManager_->LoadGameScene(levelData->GetPackInfo(currentPackNumber_).introCutscene.sceneName, true, true);
}

void PipoloopManager::LoadEndCutscene(bool shouldSaveHistory) {
    StopMusic();
    if (sceneManager_ && levelData) {
        sceneManager_->LoadGameScene(levelData->GetPackInfo(currentPackNumber_).endCutscene.sceneName, shouldSaveHistory, true);
    }
}

// Moves on from `currentLevel`, so it relies on LoadLevelScene having set it. With 10 levels, 3
// becomes 4 and loads; 9 becomes 10, and the end cutscene key then decides between the cutscene
// and stepping back. The index stays at 10 until another level is loaded.
void PipoloopManager::PlayNextLevel() {
    HideDialog();
    ++currentLevel;
    if (currentLevel < MaxLevels()) {
        LoadLevelScene(currentLevel, false);
    } else if (WatchedCutscene()) {
        LoadPreviousScene();
    } else {
        StopMusic();
        LoadEndCutscene(false);
    }
}

// The key is written by OnFinishCutscene::Finish, not when the cutscene is opened, so opening it
// alone doesn't count as watched.
bool PipoloopManager::WatchedCutscene() const { return StoredProgress::Has(EndCutsceneKey(GetPackInternalName(currentPackNumber_))); }

void PipoloopManager::HideDialog() const {
    if (LevelCompleteDialog* dialog = levelCompleteDialog_.Get()) dialog->HideLevelCompletedDialog();
}

void PipoloopManager::StopMusic() const {
    if (auto* audio = audioManager_.Get()) audio->StopBackgroundMusic();
}

}  // namespace games::pipoloop
