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
    this->audioManager = &audioManager;
    this->logger = &logger;
    this->container = &container;
}

// --- hooks

void MemoryGameController::Awake() {
    _finishedLevels = 0;
    StartGame();
}

void MemoryGameController::Update() {
    if (_state != GameState::None && !_levelController) {
        platform::EngineLog::Error("MemoryGameController on '" + GetGameObject().Name() + "': the level controller is gone; the table stops");
        _state = GameState::None;
        return;
    }
    switch (_state) {
        case GameState::DealCards: DealCards(); break;
        case GameState::DealingCards: DealingCards(); break;
        case GameState::PickingUpCards: PickingUpCards(); break;
        case GameState::Playing: Playing(); break;
        case GameState::MatchingCards: MatchingCards(); break;
        case GameState::PlayingVictory: PlayingVictory(); break;
        case GameState::None: break;
    }
}

void MemoryGameController::OnDisable() {
    LogPlayed();
    if (auto* manager = audioManager.Get()) manager->Stop(_memoryIntroSound);
}

// --- operations

void MemoryGameController::StartGame() {
    if (!logger || !container) {
        platform::EngineLog::Error("MemoryGameController on '" + GetGameObject().Name() + "': not injected (Construct); nothing is dealt");
        return;
    }
    if (_cardList.front()) {
        logger->LogWarning("MemoryGameController: the game has started already; StartGame is ignored");
        return;
    }
    if (!selectedPack) {
        logger->LogError("MemoryGameController: the table was opened without a selected pack; nothing is dealt");
        return;
    }
    if (!_levelController) {
        logger->LogError("MemoryGameController: the table has no level controller; nothing is dealt");
        return;
    }
    pack_ = selectedPack;
    logger->LogInfo("Started game with pack: " + pack_->AnalyticsName());
    SetupButtons();
    try {
        SetupCards();
    } catch (const std::exception& error) {
        logger->LogError("MemoryGameController: the cards could not be made from the prefab '" + _prefabCard + "': " + error.what() +
                         "; nothing is dealt");
        return;
    }
    _state = GameState::DealCards;
}

bool MemoryGameController::CanFlipCardHandler() const {
    // While a deal is still landing, a card that has landed waits for the table to be in play.
    return _state == GameState::Playing && _cardsTouched < 2;
}

void MemoryGameController::TouchNotificationHandler() { ++_cardsTouched; }

void MemoryGameController::FlipNotificationHandler(MemoryCard& card) {
    if (!_cardsFlipped[0]) {
        _cardsFlipped[0] = &card;
    } else if (!_cardsFlipped[1]) {
        _cardsFlipped[1] = &card;
    }
}

void MemoryGameController::ClearCardsPressed() {
    _cardsTouched = 0;
    _cardsFlipped = {};
}

bool MemoryGameController::GameFinished() const {
    return !_playableCards.empty() && std::all_of(_playableCards.begin(), _playableCards.end(), [](const platform::Ref<MemoryCard>& card) {
        return card && card->State() == CardState::FaceUp;
    });
}

bool MemoryGameController::AllCardsPickedUp() const {
    return std::all_of(_playableCards.begin(), _playableCards.end(),
                       [](const platform::Ref<MemoryCard>& card) { return !card || card->State() == CardState::None; });
}

void MemoryGameController::ChangeLevel() {
    if (_state == GameState::Playing) {
        StartPickingUpCards();
    } else if (auto* level = _levelController.Get()) {
        level->ClearAction();
    }
}

void MemoryGameController::StartPickingUpCards() {
    _state = GameState::PickingUpCards;
    if (auto* level = _levelController.Get()) level->DisableActions();
    PlaySound(kWithdrawSound);
    PickUpAllCards();
}

void MemoryGameController::PickUpAllCards() {
    for (const platform::Ref<MemoryCard>& card : _playableCards) {
        if (card) card->StartAnimation(AnimatorState::PickingUp);
    }
}

void MemoryGameController::LogLevelChanged(const std::string& level) {
    if (logger) logger->LogInfo("Level has changed to: " + level);
}

void MemoryGameController::LogPlayed() {
    if (logger && pack_) logger->LogInfo("Played memory with pack: " + pack_->AnalyticsName());
}

// --- steps

void MemoryGameController::SetupButtons() {
    MemoryGameLevelController& level = *_levelController;
    level.ActionExecutedNotification = [self = platform::Ref<MemoryGameController>(this)] {
        if (self) self->ChangeLevel();
    };
    level.Setup(platform::Engine::Current().Settings().GetInt(kNumberOfPlayableCardsKey, kStartingSize));
}

void MemoryGameController::SetupCards() {
    const platform::Ref<MemoryGameController> self(this);
    constexpr float scale = ScreenUtils::MINIGAME_SCALE;
    for (int i = 0; i < NUMBER_OF_CARDS; ++i) {
        MemoryCard& card = container->InstantiatePrefabForComponent<MemoryCard>(_prefabCard, &GetTransform());
        _cardList[static_cast<size_t>(i)] = &card;
        card.CanFlipCard = [self] { return self && self->CanFlipCardHandler(); };
        card.TouchNotification = [self] {
            if (self) self->TouchNotificationHandler();
        };
        card.FlipNotification = [self](MemoryCard& flipped) {
            if (self) self->FlipNotificationHandler(flipped);
        };
        card.SetSprite(i / 2, pack_);
        // The waiting point below the table.
        platform::Transform& transform = card.GetTransform();
        const glm::vec3 position = transform.LocalPosition();
        transform.SetLocalPosition({position.x * scale, -ScreenUtils::kBaseHeight * scale, position.z * scale});
        transform.SetLocalScale(glm::vec3(1.0f));
    }
}

void MemoryGameController::DealCards() {
    _playableCards = _levelController->SetupCardsPlayMode(_cardList);
    for (const platform::Ref<MemoryCard>& card : _playableCards) card->StartAnimation(AnimatorState::EnteringInGame);
    _state = GameState::DealingCards;
    PlaySound(kHandingSound);
}

void MemoryGameController::DealingCards() {
    const bool entering = std::any_of(_playableCards.begin(), _playableCards.end(),
                                      [](const platform::Ref<MemoryCard>& card) { return card && card->ExecutingEnterInGameAnimation(); });
    if (entering) return;
    _state = GameState::Playing;
    _levelController->EnableActions();
    ClearCardsPressed();
}

void MemoryGameController::Playing() {
    if (!FirstCardPressed() || !SecondCardPressed()) return;
    MemoryCard& first = *_cardsFlipped[0];
    MemoryCard& second = *_cardsFlipped[1];
    if (!first.IsEqualTo(second)) {
        first.StartAnimation(AnimatorState::Mismatching);
        second.StartAnimation(AnimatorState::Mismatching);
        _state = GameState::MatchingCards;
        return;
    }
    ClearCardsPressed();
    if (GameFinished()) {
        Win();
    } else {
        PlaySound(kRightSound);
    }
}

void MemoryGameController::Win() {
    platform::StoredSettings& settings = platform::Engine::Current().Settings();
    settings.SetInt(kNumberOfPlayableCardsKey, _levelController->PreviousLevel());
    settings.Save();
    PlaySound(kVictorySound);
    _currentTime = 0.0f;
    ++_finishedLevels;
    LogLevelChanged(std::to_string(_finishedLevels));
    _state = GameState::PlayingVictory;
    if (auto* victory = _victoryAnimation.Get()) victory->PlayBGAnimation();
}

void MemoryGameController::MatchingCards() {
    const bool mismatching = std::any_of(_cardsFlipped.begin(), _cardsFlipped.end(),
                                         [](const platform::Ref<MemoryCard>& card) { return card && card->ExecutingMismatchingAnimation(); });
    if (mismatching) return;
    ClearCardsPressed();
    _state = GameState::Playing;
}

void MemoryGameController::PlayingVictory() {
    if (_currentTime >= kVictoryTime) {
        StartPickingUpCards();
    } else {
        _currentTime += platform::Time::DeltaTime();
    }
}

void MemoryGameController::PickingUpCards() {
    if (!AllCardsPickedUp()) return;
    MemoryGameLevelController& level = *_levelController;
    if (level.DecrementingLevel()) {
        _numberOfLevelCompleted = 0;
        level.DecreaseLevel();
    } else if (level.IncrementingLevel()) {
        _numberOfLevelCompleted = 0;
        level.IncreaseLevel();
    } else if (++_numberOfLevelCompleted >= 2) {
        _numberOfLevelCompleted = 0;
        level.IncreaseLevel();
    }
    _state = GameState::DealCards;
}

void MemoryGameController::PlaySound(const std::string& id) {
    if (auto* manager = audioManager.Get()) manager->Play(id, false, 1.0f);
}

}  // namespace games::memory
