/*
 * Runs the table as a state machine stepped by Update: deal, wait for the cards to land, play,
 * then resolve a mismatch or celebrate a win, collect and deal again. Construct has to come before
 * Awake, which starts the game; if StartGame returns early, the state stays None and Update does
 * nothing. The cards' callbacks just count touches and record turned cards, while Playing compares
 * them. The level controller chooses and places the cards and holds a size request until the
 * collection is over.
 */
#include "games/memory/MemoryGameController.h"

#include <algorithm>
#include <exception>

#include "games/memory/MemoryCard.h"
#include "games/memory/MemoryGameLevelController.h"
#include "games/memory/MemoryPack.h"
#include "games/memory/ScreenUtils.h"
#include "games/memory/VictoryAnimationManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace games::memory {
namespace {

constexpr const char* kHandingSound = "Handing";
constexpr const char* kRightSound = "Right";
constexpr const char* kVictorySound = "Victory";
constexpr const char* kWithdrawSound = "Withdraw";
constexpr int kStartingSize = 4;

}  // namespace

std::shared_ptr<MemoryPack> MemoryGameController::selectedPack;

void MemoryGameController::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger, platform::Container& container) {
    BaseGameController::Construct(audioManager, logger);
    container_ = &container;
}

// --- hooks

void MemoryGameController::Awake() {
    finishedLevels_ = 0;
    StartGame();
}

void MemoryGameController::Update() {
    // The steps below use _levelController unchecked and rely on this test. Setting None
    // afterwards means that the error is logged once, not every frame.
    if (state_ != GameState::None && !_levelController) {
        platform::EngineLog::Error("MemoryGameController on '" + GetGameObject().Name() +
                                   "': the level controller is gone; the table stops");
        state_ = GameState::None;
        return;
    }
    switch (state_) {
        case GameState::DealCards:
            DealCards();
            break;
        case GameState::DealingCards:
            DealingCards();
            break;
        case GameState::PickingUpCards:
            PickingUpCards();
            break;
        case GameState::Playing:
            Playing();
            break;
        case GameState::MatchingCards:
            MatchingCards();
            break;
        case GameState::PlayingVictory:
            PlayingVictory();
            break;
        case GameState::None:
            break;
    }
}

void MemoryGameController::OnDisable() {
    LogPlayed();
    if (auto* manager = Audio()) manager->Stop(_memoryIntroSound);
}

// --- operations

void MemoryGameController::StartGame() {
    if (!Logger() || !container_) {
        platform::EngineLog::Error("MemoryGameController on '" + GetGameObject().Name() + "': not injected (Construct); nothing is dealt");
        return;
    }
    // The first slot is filled as soon as a card is made, so it serves as the mark of a started
    // game.
    if (cardList_.front()) {
        Logger()->LogWarning("MemoryGameController: the game has started already; StartGame is ignored");
        return;
    }
    if (!selectedPack) {
        Logger()->LogError("MemoryGameController: the table was opened without a selected pack; nothing is dealt");
        return;
    }
    if (!_levelController) {
        Logger()->LogError("MemoryGameController: the table has no level controller; nothing is dealt");
        return;
    }
    pack_ = selectedPack;
    Logger()->LogInfo("Started game with pack: " + pack_->AnalyticsName());
    // Sets the deal size, which DealCards needs, and leaves both buttons disabled until the first
    // deal has landed.
    SetupButtons();
    try {
        SetupCards();
    } catch (const std::exception& error) {
        Logger()->LogError("MemoryGameController: the cards could not be made from the prefab '" + _prefabCard + "': " + error.what() +
                           "; nothing is dealt");
        return;
    }
    state_ = GameState::DealCards;
}

bool MemoryGameController::CanFlipCardHandler() const {
    // While a deal is still landing, a card that has landed waits for the table to be in play.
    return state_ == GameState::Playing && cardsTouched_ < 2;
}

void MemoryGameController::TouchNotificationHandler() { ++cardsTouched_; }

void MemoryGameController::FlipNotificationHandler(MemoryCard& card) {
    if (!cardsFlipped_[0]) {
        cardsFlipped_[0] = &card;
    } else if (!cardsFlipped_[1]) {
        cardsFlipped_[1] = &card;
    }
}

void MemoryGameController::ClearCardsPressed() {
    cardsTouched_ = 0;
    cardsFlipped_ = {};
}

bool MemoryGameController::GameFinished() const {
    // all_of is true for an empty range, so without the first test a table with no dealt cards
    // would count as won. A card that is gone counts as not face up.
    return !playableCards_.empty() && std::all_of(playableCards_.begin(), playableCards_.end(), [](const platform::Ref<MemoryCard>& card) {
        return card && card->State() == CardState::FaceUp;
    });
}

bool MemoryGameController::AllCardsPickedUp() const {
    // Here a card that is gone counts as collected, so the table does not wait for it forever.
    return std::all_of(playableCards_.begin(), playableCards_.end(),
                       [](const platform::Ref<MemoryCard>& card) { return !card || card->State() == CardState::None; });
}

void MemoryGameController::ChangeLevel() {
    if (state_ == GameState::Playing) {
        StartPickingUpCards();
    } else if (auto* level = _levelController.Get()) {
        // The buttons stay enabled during the victory, so a request can arrive outside Playing. It
        // is dropped instead of starting a second way into the collection.
        level->ClearAction();
    }
}

void MemoryGameController::StartPickingUpCards() {
    state_ = GameState::PickingUpCards;
    // No further size request is taken until DealingCards enables the buttons again.
    if (auto* level = _levelController.Get()) level->DisableActions();
    PlaySound(kWithdrawSound);
    PickUpAllCards();
}

void MemoryGameController::PickUpAllCards() {
    for (const platform::Ref<MemoryCard>& card : playableCards_) {
        if (card) card->StartAnimation(AnimatorState::PickingUp);
    }
}

void MemoryGameController::LogLevelChanged(const std::string& level) {
    if (Logger()) Logger()->LogInfo("Level has changed to: " + level);
}

void MemoryGameController::LogPlayed() {
    if (Logger() && pack_) Logger()->LogInfo("Played memory with pack: " + pack_->AnalyticsName());
}

// --- steps

void MemoryGameController::SetupButtons() {
    MemoryGameLevelController& level = *_levelController;
    // The callback holds a Ref and tests it, so a click that comes after this controller is gone
    // does nothing.
    level.ActionExecutedNotification = [self = platform::Ref<MemoryGameController>(this)] {
        if (self) self->ChangeLevel();
    };
    level.Setup(platform::Engine::Current().Settings().GetInt(kNumberOfPlayableCardsKey, kStartingSize));
}

void MemoryGameController::SetupCards() {
    const platform::Ref<MemoryGameController> self(this);
    constexpr float scale = ScreenUtils::MINIGAME_SCALE;
    for (int i = 0; i < NUMBER_OF_CARDS; ++i) {
        MemoryCard& card = container_->InstantiatePrefabForComponent<MemoryCard>(_prefabCard, &GetTransform());
        cardList_[static_cast<size_t>(i)] = &card;
        card.CanFlipCard = [self] { return self && self->CanFlipCardHandler(); };
        card.TouchNotification = [self] {
            if (self) self->TouchNotificationHandler();
        };
        card.FlipNotification = [self](MemoryCard& flipped) {
            if (self) self->FlipNotificationHandler(flipped);
        };
        // Neighbours share an identifier: cards 6 and 7 both get 3, and the 40 cards get 0 to 19.
        // SetupCardsPlayMode finds the cards of a pair by this order.
        card.SetSprite(i / 2, pack_);
        // The waiting point below the table.
        platform::Transform& transform = card.GetTransform();
        const glm::vec3 position = transform.LocalPosition();
        transform.SetLocalPosition({position.x * scale, -ScreenUtils::kBaseHeight * scale, position.z * scale});
        transform.SetLocalScale(glm::vec3(1.0f));
    }
}

void MemoryGameController::DealCards() {
    // Has to come before the animations start, since it sets the InGamePosition that each card
    // moves to.
    playableCards_ = _levelController->SetupCardsPlayMode(cardList_);
    for (const platform::Ref<MemoryCard>& card : playableCards_) card->StartAnimation(AnimatorState::EnteringInGame);
    state_ = GameState::DealingCards;
    PlaySound(kHandingSound);
}

void MemoryGameController::DealingCards() {
    const bool entering = std::any_of(playableCards_.begin(), playableCards_.end(),
                                      [](const platform::Ref<MemoryCard>& card) { return card && card->ExecutingEnterInGameAnimation(); });
    if (entering) return;
    state_ = GameState::Playing;
    _levelController->EnableActions();
    // A size change can interrupt play with one card turned. Without this, that card would still
    // fill the first slot and be compared with the first card turned in the new deal.
    ClearCardsPressed();
}

void MemoryGameController::Playing() {
    if (!FirstCardPressed() || !SecondCardPressed()) return;
    MemoryCard& first = *cardsFlipped_[0];
    MemoryCard& second = *cardsFlipped_[1];
    if (!first.IsEqualTo(second)) {
        // The two cards stay in cardsFlipped_, because MatchingCards watches them there.
        first.StartAnimation(AnimatorState::Mismatching);
        second.StartAnimation(AnimatorState::Mismatching);
        state_ = GameState::MatchingCards;
        return;
    }
    ClearCardsPressed();
    // Matched cards carry no mark of their own; they simply stay face up, so the deal is won when
    // every dealt card is.
    if (GameFinished()) {
        Win();
    } else {
        PlaySound(kRightSound);
    }
}

void MemoryGameController::Win() {
    platform::StoredSettings& settings = platform::Engine::Current().Settings();
    // The level still has the won size here, as it changes only after the collection. Winning with
    // 12 cards stores 8; winning with 4 stores 4.
    settings.SetInt(kNumberOfPlayableCardsKey, _levelController->PreviousLevel());
    settings.Save();
    PlaySound(kVictorySound);
    // PlayingVictory counts from here to kVictoryTime.
    currentTime_ = 0.0f;
    ++finishedLevels_;
    LogLevelChanged(std::to_string(finishedLevels_));
    state_ = GameState::PlayingVictory;
    if (auto* victory = _victoryAnimation.Get()) victory->PlayBGAnimation();
}

void MemoryGameController::MatchingCards() {
    const bool mismatching = std::any_of(cardsFlipped_.begin(), cardsFlipped_.end(), [](const platform::Ref<MemoryCard>& card) {
        return card && card->ExecutingMismatchingAnimation();
    });
    if (mismatching) return;
    // Resets the touch count as well, without which CanFlipCardHandler would go on refusing
    // presses.
    ClearCardsPressed();
    state_ = GameState::Playing;
}

void MemoryGameController::PlayingVictory() {
    if (currentTime_ >= kVictoryTime) {
        StartPickingUpCards();
    } else {
        currentTime_ += platform::Time::DeltaTime();
    }
}

void MemoryGameController::PickingUpCards() {
    if (!AllCardsPickedUp()) return;
    MemoryGameLevelController& level = *_levelController;
    // A requested step comes before the automatic one and restarts the count of wins.
    if (level.DecrementingLevel()) {
        numberOfLevelCompleted_ = 0;
        level.DecreaseLevel();
    } else if (level.IncrementingLevel()) {
        numberOfLevelCompleted_ = 0;
        // With no request, the collection followed a win. The first win makes the count 1 and the
        // same size is dealt again; the second makes it 2, which raises the size and restarts the
        // count.
        level.IncreaseLevel();
    } else if (++numberOfLevelCompleted_ >= 2) {
        numberOfLevelCompleted_ = 0;
        level.IncreaseLevel();
    }
    state_ = GameState::DealCards;
}

void MemoryGameController::PlaySound(const std::string& id) {
    if (auto* manager = Audio()) manager->Play(id, false, 1.0f);
}

}  // namespace games::memory
