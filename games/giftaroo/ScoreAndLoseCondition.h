#pragma once

#include <memory>
#include <string>

#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/ITriggerHandler2D.h"

namespace platform {
class GameObject;
}

namespace games::giftaroo {

// Score, lives and the end of a match, on the object whose trigger collider catches the items.
class ScoreAndLoseCondition : public platform::Component, public platform::ITriggerHandler2D {
public:
    static constexpr float kGameOverScreenDelay = 1.5f;

    // Read by the indicators and the movement; kept across scene loads until SetupGame.
    static int Score;
    static int Lives;

    int startingLives = 3;
    int maxLives = 3;
    platform::Ref<platform::GameObject> gameOverScreen;
    std::string fruitPickupSoundId;
    std::string powerUpPickupSoundId;
    std::string killPlayerSoundId;
    std::string endGameSoundId;
    std::shared_ptr<gamesframework::BoolVariable> isPaused;

    void Construct(gamesframework::AudioManager& audioManager, gamesframework::IGameSceneManager& sceneManager);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    bool IsPaused() const;
    void SetIsPaused(bool paused);
    bool IsGameOver() const { return isGameOver_; }

    void SetupGame();
    // Unpauses and starts spawning.
    void StartGame();
    void RestartGame();
    void GoToMenu();

private:
    void Catch(platform::GameObject& item, const std::string& soundId);
    void ShowGameOverScreen();
    void SetSpawnerActive(bool active);

    bool isGameOver_ = false;
    platform::Ref<platform::GameObject> objectSpawner_;
    platform::Ref<gamesframework::AudioManager> audioManager_;
    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
};

}  // namespace games::giftaroo
