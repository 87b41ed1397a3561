#pragma once

#include <memory>
#include <string>

#include "games/linavo/LinavoGameManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/scenedata/EventTB.h"
#include "gamesframework/scenedata/IntVariable.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics2d/ITriggerHandler2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace games::linavo {

// The character of a level: Play makes its body dynamic; stars ("score") count, a spike ends the
// level lost half a second later and the goal ("win") ends it won, storing the score and unlocking
// the next level. Its body stays as the scene placed it (static or kinematic) until Play, and stars
// it touches meanwhile count too.
class PlayerScripts : public platform::Component, public platform::ITriggerHandler2D {
public:
    static constexpr const char* kSpikeTag = "spike";
    static constexpr const char* kScoreTag = "score";
    static constexpr const char* kWinTag = "win";
    static constexpr const char* kInactiveTag = "inactive";
    static constexpr const char* kPlayTrigger = "Play";
    static constexpr float kSpikeEndDelay = 0.5f;  // seconds

    std::shared_ptr<gamesframework::IntVariable> score;
    std::shared_ptr<gamesframework::BoolVariable> playingLevel;
    std::shared_ptr<gamesframework::BoolVariable> gameEnded;
    std::shared_ptr<gamesframework::BoolVariable> won;
    std::shared_ptr<gamesframework::EventTB> gameEndedEvent;
    std::shared_ptr<gamesframework::EventTB> scoreUpdatedEvent;
    platform::Ref<platform::Rigidbody2D> rigidbody2D;
    platform::Ref<platform::Animator> animator;

    void Construct(LinavoGameManager& gameManager, gamesframework::IBackButtonPresenter& backButtonPresenter,
                   gamesframework::AudioManager& audioManager);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    // Releases the body, while the level waits for Play.
    void StartGame();
    // Ends the level while the character rolls; false when it was not rolling or had ended.
    bool EndGame(bool win);
    platform::Routine RaiseGameEndEvent(bool win, float sleep);

private:
    void Play(const std::string& id);

    platform::Ref<LinavoGameManager> gameManager_;
    gamesframework::IBackButtonPresenter* backButtonPresenter_ = nullptr;
    platform::Ref<gamesframework::AudioManager> audioManager_;
};

}  // namespace games::linavo
