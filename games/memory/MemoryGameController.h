#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "games/memory/GameState.h"
#include "gamesframework/analytics/BaseGameController.h"
#include "platform/core/Ref.h"

namespace platform {
class Container;
}

namespace games::memory {

class MemoryCard;
class MemoryGameLevelController;
class MemoryPack;
class VictoryAnimationManager;

// The memory table: makes the 40 cards of the selected pack once per visit, deals them, checks the
// pairs the child turns, celebrates a won deal for 5 seconds, collects the cards and deals again at
// the size the level controller chooses. After each win the size one step below the won size is
// stored under "NumberOfPlayableCards", where the next visit starts.
//
// Opened without a selected pack, it logs one error and deals nothing; the scene's back button still
// leaves it.
class MemoryGameController : public gamesframework::BaseGameController {
public:
    static constexpr int NUMBER_OF_CARDS = 40;
    static constexpr const char* kNumberOfPlayableCardsKey = "NumberOfPlayableCards";
    static constexpr float kVictoryTime = 5.0f;  // seconds
    static constexpr const char* _memoryIntroSound = "MemoryIntro";

    // The pack chosen on the pack screen, carried into the table scene.
    static std::shared_ptr<MemoryPack> selectedPack;

    // Scene data.
    platform::Ref<VictoryAnimationManager> _victoryAnimation;
    std::string _prefabCard;  // the card prefab's name
    platform::Ref<MemoryGameLevelController> _levelController;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger, platform::Container& container);

    // Makes the cards and starts the first deal.
    void Awake() override;
    void Update() override;
    // Logs the play and stops the intro sound.
    void OnDisable() override;

    void StartGame();

    // The cards' callbacks.
    bool CanFlipCardHandler() const;
    void TouchNotificationHandler();
    void FlipNotificationHandler(MemoryCard& card);

    bool FirstCardPressed() const { return static_cast<bool>(cardsFlipped_[0]); }
    bool SecondCardPressed() const { return static_cast<bool>(cardsFlipped_[1]); }
    void ClearCardsPressed();
    // Every dealt card face up.
    bool GameFinished() const;
    // Every dealt card collected and reset.
    bool AllCardsPickedUp() const;

    // The level controller's notification of an accepted size request.
    void ChangeLevel();
    void StartPickingUpCards();
    void PickUpAllCards();
    void LogLevelChanged(const std::string& level);

    using BaseGameController::LogPlayed;
    void LogPlayed() override;

    GameState State() const { return state_; }
    std::span<const platform::Ref<MemoryCard>> Cards() const { return cardList_; }
    std::span<const platform::Ref<MemoryCard>> PlayableCards() const { return playableCards_; }
    int NumberOfLevelCompleted() const { return numberOfLevelCompleted_; }
    int FinishedLevels() const { return finishedLevels_; }

private:
    void SetupButtons();
    void SetupCards();
    void DealCards();
    void DealingCards();
    void Playing();
    void MatchingCards();
    void PlayingVictory();
    void PickingUpCards();
    void Win();
    void PlaySound(const std::string& id);

    std::shared_ptr<MemoryPack> pack_;  // the selected pack, as the visit began
    GameState state_ = GameState::None;
    platform::Container* container_ = nullptr;
    std::array<platform::Ref<MemoryCard>, NUMBER_OF_CARDS> cardList_;
    std::vector<platform::Ref<MemoryCard>> playableCards_;
    int cardsTouched_ = 0;
    std::array<platform::Ref<MemoryCard>, 2> cardsFlipped_;
    int numberOfLevelCompleted_ = 0;
    float currentTime_ = 0.0f;
    int finishedLevels_ = 0;
};

}  // namespace games::memory
