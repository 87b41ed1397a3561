/*
 * Keeps the score and lives of a match and decides when it is lost. Start resets everything into a
 * paused state with the spawner off, and StartGame releases it. From then on trigger contacts
 * change Score and Lives by the item's tag, while Update watches for the last life and ends the
 * match once.
 */
#include "games/giftaroo/ScoreAndLoseCondition.h"

#include <algorithm>

#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"

namespace games::giftaroo {

int ScoreAndLoseCondition::Score = 0;
// Static, so LivesIndicator and MobileTouchMovement read it without a reference to this object. It
// outlives the scene, which is why SetupGame has to reset it for a new match.
int ScoreAndLoseCondition::Lives = 0;

void ScoreAndLoseCondition::Construct(gamesframework::AudioManager& audioManager, gamesframework::IGameSceneManager& sceneManager) {
    audioManager_ = &audioManager;
    sceneManager_ = &sceneManager;
}

void ScoreAndLoseCondition::Start() {
    // Found before SetupGame, which switches the spawner off through this reference; StartGame
    // uses the same one to switch it on again.
    objectSpawner_ = gamesframework::TBTag::FindGameObjectWithTBTag("Generator");
    if (auto* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
    SetupGame();
}

void ScoreAndLoseCondition::Update() {
    if (Lives != 0 || isGameOver_) return;
    // Set at once, so that later frames with 0 lives do not repeat the sound and the delayed
    // screen, and further contacts no longer count.
    isGameOver_ = true;
    SetSpawnerActive(false);
    if (auto* audio = audioManager_.Get()) {
        audio->StopBackgroundMusic();
        audio->Play(endGameSoundId, false, 1.0f);
    }
    Invoke(&ScoreAndLoseCondition::ShowGameOverScreen, kGameOverScreenDelay);
}

void ScoreAndLoseCondition::OnTriggerEnter2D(platform::Collider2D& other) {
    if (isGameOver_) return;
    platform::GameObject& item = other.GetGameObject();
    const auto* tag = item.GetComponent<gamesframework::TBTag>();
    if (!tag || tag->Tag().empty()) return;

    if (tag->Tag() == "Fruits") {
        ++Score;
        Catch(item, fruitPickupSoundId);
    } else if (tag->Tag() == "PowerUp") {
        // At maxLives the power-up adds nothing, but it is still removed and its sound played.
        if (Lives < maxLives) ++Lives;
        Catch(item, powerUpPickupSoundId);
    } else if (tag->Tag() == "KillPlayer") {
        // Held at 0 because Update tests for exactly 0; a negative count would slip past it.
        Lives = std::max(Lives - 1, 0);
        Catch(item, killPlayerSoundId);
    }
}

bool ScoreAndLoseCondition::IsPaused() const { return isPaused && isPaused->Value(); }

void ScoreAndLoseCondition::SetIsPaused(bool paused) {
    if (isPaused) isPaused->UpdateValue(paused);
}

void ScoreAndLoseCondition::SetupGame() {
    Score = 0;
    Lives = startingLives;
    isGameOver_ = false;
    // StartGame goes ahead only from this paused state. If no isPaused variable is set, IsPaused
    // gives false and StartGame returns early.
    SetIsPaused(true);
    if (platform::GameObject* screen = gameOverScreen.Get()) screen->SetActive(false);
    SetSpawnerActive(false);
}

void ScoreAndLoseCondition::StartGame() {
    // Makes a second call harmless: once the match runs, the spawner is not switched on again, not
    // even after game over.
    if (!IsPaused()) return;
    SetIsPaused(false);
    SetSpawnerActive(true);
}

void ScoreAndLoseCondition::RestartGame() {
    if (sceneManager_) sceneManager_->ReloadCurrentScene();
}

void ScoreAndLoseCondition::GoToMenu() {
    if (sceneManager_) sceneManager_->LoadPreviousScene();
}

void ScoreAndLoseCondition::Catch(platform::GameObject& item, const std::string& soundId) {
    platform::Object::Destroy(&item);
    if (auto* audio = audioManager_.Get()) audio->Play(soundId, false, 1.0f);
}

// Called by the timer from Update, so the end sound is heard before the screen appears.
void ScoreAndLoseCondition::ShowGameOverScreen() {
    if (platform::GameObject* screen = gameOverScreen.Get()) screen->SetActive(true);
}

void ScoreAndLoseCondition::SetSpawnerActive(bool active) {
    if (platform::GameObject* spawner = objectSpawner_.Get()) spawner->SetActive(active);
}

}  // namespace games::giftaroo
