/*
 * Adds a star total and background music to the inherited level grid. The total is recounted each
 * time the object is enabled, from the scores the game manager holds, and stays untouched while
 * there is no manager.
 */
#include "games/linavo/SelectLevel.h"

#include "games/linavo/LinavoGameManager.h"
#include "platform/util/StringFormat.h"

namespace games::linavo {

void SelectLevel::Construct(LinavoGameManager& gameManager, gamesframework::IGameSceneManager& gameSceneManager,
                            gamesframework::AudioManager& audioManager) {
    LevelSelectSetup::Construct(gameSceneManager);
    gameManager_ = &gameManager;
    gameSceneManager_ = &gameSceneManager;
    audioManager_ = &audioManager;
}

void SelectLevel::Start() {
    if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
}

void SelectLevel::OnEnable() {
    LevelSelectSetup::OnEnable();
    SetupUI();
}

void SelectLevel::GoBack() {
    if (gameSceneManager_) gameSceneManager_->LoadPreviousScene();
}

void SelectLevel::SetupUI() {
    const LinavoGameManager* manager = gameManager_.Get();
    if (!manager) return;
    // Starts from zero so that enabling again does not add to the old sum. With 10 levels and 12
    // stars earned the text reads "12/30".
    totalStars = 0;
    for (const gamesframework::LevelInfo& level : manager->Levels()) totalStars += manager->GetLevelScore(level.sceneToLoad);
    const int possible = static_cast<int>(manager->Levels().size()) * starsPerLevel;
    if (platform::Text* text = scoreText.Get()) text->SetText(platform::Format("{0}/{1}", totalStars, possible));
}

}  // namespace games::linavo
