#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::memory {

class MemoryCard;
class MemoryGameLevelButton;

// A size request of the minus or plus button that waits for the table to be collected.
enum class ActionExecuted { Increment = 0, Decrement = 1, None = 2 };

// The deal size and the layout of each deal, and the minus and plus buttons that change the size.
//
// Sizes (rows x columns; next; previous): 4 (2x2; 6; 4), 6 (2x3; 8; 4), 8 (2x4; 12; 6),
// 12 (3x4; 16; 8), 16 (4x4; 20; 12), 20 (4x5; 20; 16). A size between them counts as the largest
// size not above it.
class MemoryGameLevelController : public platform::Component {
public:
    static constexpr int kPairCount = 20;
    static constexpr int kMinPlayableCards = 4;
    static constexpr int kMaxPlayableCards = 20;
    // The pair dealt every time.
    static constexpr int kAlwaysDealtPair = 12;

    // Scene data.
    platform::Ref<MemoryGameLevelButton> _decLevelButton;
    platform::Ref<MemoryGameLevelButton> _incLevelButton;
    // Run after an accepted size request.
    std::function<void()> ActionExecutedNotification;
    float _verticalMargin = 240.0f;   // base units kept free in height
    float _horizontalMargin = 40.0f;  // base units kept free in width (only for the scale)

    // Pair order 0..19, the size clamped to 4..20, the buttons wired and disabled.
    void Setup(int numberOfPlayableCards);
    // Chooses the cards of a deal from the 40 (cards 2k and 2k+1 carry pair k), scales them and sets
    // their in-game positions (world units); empty, with a log line, for a list that is not 40 cards.
    std::vector<platform::Ref<MemoryCard>> SetupCardsPlayMode(std::span<const platform::Ref<MemoryCard>> cardList);
    // Lays the cards out row by row from the bottom, in base units, at the scale they were given.
    void SetupBasicLevel(int numberOfRows, int numberOfColumns, std::span<const platform::Ref<MemoryCard>> cardList) const;
    // The largest scale in steps of 0.005 from 1 at which the grid fits within the margins.
    float CalculateCardsScale(int numberOfRows, int numberOfColumns, const MemoryCard& card) const;

    void EnableActions();
    void DisableActions();
    // The minus and the plus button's requests.
    void DecrementLevel();
    void IncrementLevel();

    int NumberOfPlayableCards() const { return numberOfPlayableCards_; }
    bool CanDecrementLevel() const { return numberOfPlayableCards_ > kMinPlayableCards; }
    bool CanIncrementLevel() const { return numberOfPlayableCards_ < kMaxPlayableCards; }
    bool DecrementingLevel() const { return !enable_ && actionExecuted_ == ActionExecuted::Decrement; }
    bool IncrementingLevel() const { return !enable_ && actionExecuted_ == ActionExecuted::Increment; }
    int NextLevel() const;
    int PreviousLevel() const;
    bool ActionsEnabled() const { return enable_; }
    const std::array<int, kPairCount>& Indices() const { return indices_; }

    void IncreaseLevel() { numberOfPlayableCards_ = NextLevel(); }
    void DecreaseLevel() { numberOfPlayableCards_ = PreviousLevel(); }
    void ClearAction() { actionExecuted_ = ActionExecuted::None; }

private:
    static constexpr std::array<int, kPairCount> InOrder() {
        std::array<int, kPairCount> pairs{};
        for (int i = 0; i < kPairCount; ++i) pairs[static_cast<size_t>(i)] = i;
        return pairs;
    }

    ActionExecuted actionExecuted_ = ActionExecuted::None;
    bool enable_ = false;
    std::array<int, kPairCount> indices_ = InOrder();
    int numberOfPlayableCards_ = kMinPlayableCards;
};

}  // namespace games::memory
