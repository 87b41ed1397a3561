/*
 * Decides how many cards a deal has, which pairs are in it and where each card lies. Setup comes
 * first, since it fills the pair order and the size that SetupCardsPlayMode works from. A deal
 * shuffles the pairs, scales their cards to fit the screen, shuffles the cards and assigns their
 * places. A button press is recorded in actionExecuted_ and announced to the table, which collects
 * the cards before the size changes.
 */
#include "games/memory/MemoryGameLevelController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "games/memory/ArrayUtils.h"
#include "games/memory/MemoryCard.h"
#include "games/memory/MemoryGameLevelButton.h"
#include "games/memory/ScreenUtils.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace games::memory {
namespace {

// One row of the size table. next and previous are card counts, and the end rows name themselves:
// 20 is followed by 20 and 4 is preceded by 4.
struct DealSize {
    int cards;
    int rows;
    int columns;
    int next;
    int previous;
};

// The rows have to stay in ascending order of cards, because DealSizeOf keeps the last one that
// fits. In each row cards equals rows times columns and is even, so whole pairs fill the grid.
constexpr std::array<DealSize, 6> kDealSizes{{
    {4, 2, 2, 6, 4},
    {6, 2, 3, 8, 4},
    {8, 2, 4, 12, 6},
    {12, 3, 4, 16, 8},
    {16, 4, 4, 20, 12},
    {20, 4, 5, 20, 16},
}};

// The largest size not above the number of cards (the smallest for fewer).
const DealSize& DealSizeOf(int numberOfCards) {
    // Starting from the first row covers numbers below 4. For 10 the search passes 4 and 6 and
    // ends at 8.
    const DealSize* found = &kDealSizes.front();
    for (const DealSize& size : kDealSizes) {
        if (size.cards <= numberOfCards) found = &size;
    }
    return *found;
}

// Scales are tried from 1 down in steps of 1/200.
constexpr int kScaleSteps = 200;

}  // namespace

void MemoryGameLevelController::Setup(int numberOfPlayableCards) {
    indices_ = InOrder();
    // The argument comes from the stored settings and need not be a deal size, so it is brought to
    // one here.
    numberOfPlayableCards_ = DealSizeOf(std::clamp(numberOfPlayableCards, kMinPlayableCards, kMaxPlayableCards)).cards;
    if (MemoryGameLevelButton* minus = _decLevelButton.Get()) {
        minus->TouchNotification = [self = platform::Ref<MemoryGameLevelController>(this)] {
            if (self) self->DecrementLevel();
        };
    } else {
        platform::EngineLog::Error("MemoryGameLevelController on '" + GetGameObject().Name() + "': the minus button is not set");
    }
    if (MemoryGameLevelButton* plus = _incLevelButton.Get()) {
        plus->TouchNotification = [self = platform::Ref<MemoryGameLevelController>(this)] {
            if (self) self->IncrementLevel();
        };
    } else {
        platform::EngineLog::Error("MemoryGameLevelController on '" + GetGameObject().Name() + "': the plus button is not set");
    }
    DisableActions();
}

std::vector<platform::Ref<MemoryCard>> MemoryGameLevelController::SetupCardsPlayMode(std::span<const platform::Ref<MemoryCard>> cardList) {
    // Checked up front because the code below uses the first card and indexes up to 2 * kPairCount
    // - 1 without further tests.
    const bool complete = cardList.size() == 2 * kPairCount &&
                          std::all_of(cardList.begin(), cardList.end(), [](const platform::Ref<MemoryCard>& card) { return card.Get(); });
    if (!complete) {
        platform::EngineLog::Error("MemoryGameLevelController: a deal needs the " + std::to_string(2 * kPairCount) +
                                   " cards of the table; nothing is dealt");
        return {};
    }
    const DealSize& size = DealSizeOf(numberOfPlayableCards_);
    const int count = size.rows * size.columns;

    ArrayUtils::Shuffle(indices_);
    // Pair 12 among the dealt pairs.
    const auto always = std::find(indices_.begin(), indices_.end(), kAlwaysDealtPair);
    const int slot = platform::Engine::Current().GetRandom().Next(count / 2);
    // Swapping, rather than overwriting, keeps each pair in indices_ exactly once, so no pair is
    // dealt twice.
    std::swap(*always, indices_[static_cast<size_t>(slot)]);

    const float scale = CalculateCardsScale(size.rows, size.columns, *cardList.front());
    std::vector<platform::Ref<MemoryCard>> dealt(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int pair = indices_[static_cast<size_t>(i / 2)];
        // Steps of i take both cards of a pair in turn: for i = 5 and indices_[2] = 7 it is card 2
        // * 7 + 1 = 15.
        dealt[static_cast<size_t>(i)] = cardList[static_cast<size_t>(2 * pair + i % 2)];
        dealt[static_cast<size_t>(i)]->SetScale(scale);
    }
    // Until now the two cards of a pair are neighbours; this shuffle spreads them over the grid.
    ArrayUtils::Shuffle(dealt);

    // Needs the scale already set on the cards, as it reads the card size from the first one's
    // transform. Its places are in base units, and the loop below converts them.
    SetupBasicLevel(size.rows, size.columns, dealt);
    for (const platform::Ref<MemoryCard>& card : dealt) {
        glm::vec3 position = card->InGamePosition();
        position.x *= ScreenUtils::MINIGAME_SCALE;
        position.y *= ScreenUtils::MINIGAME_SCALE;
        card->SetInGamePosition(position);
    }
    return dealt;
}

void MemoryGameLevelController::SetupBasicLevel(int numberOfRows, int numberOfColumns,
                                                std::span<const platform::Ref<MemoryCard>> cardList) const {
    const size_t needed = static_cast<size_t>(std::max(numberOfRows, 0) * std::max(numberOfColumns, 0));
    if (needed == 0 || cardList.size() < needed || !cardList.front()) {
        platform::EngineLog::Error("MemoryGameLevelController: " + std::to_string(numberOfRows) + " x " + std::to_string(numberOfColumns) +
                                   " places need as many cards, " + std::to_string(cardList.size()) + " came; nothing is laid out");
        return;
    }
    const MemoryCard& first = *cardList.front();
    const float s = first.GetTransform().LocalScale().x;  // the deal's scale, given to every card
    const float w = s * first.Width();
    const float h = s * first.Height();
    const auto rows = static_cast<float>(numberOfRows);
    const auto columns = static_cast<float>(numberOfColumns);
    const ScreenUtils& screen = ScreenUtils::Instance();
    const float width = screen.BaseWidth();
    const float height = screen.BaseHeight();

    // 2a free at the left and right edges and a between columns; 2b at the bottom, b between rows,
    // 2b plus the vertical margin at the top.
    const float a = (width - w * columns) / (columns + 3.0f);
    const float b = (height - _verticalMargin - h * rows) / (rows + 3.0f);
    // Places are card centres measured from the middle of the screen. With the numbers above x0 is
    // 240 - 400 = -160, and the second column lies 320 further at 160, so the row is centred.
    const float x0 = 2.0f * a - (width - w) / 2.0f;
    const float y0 = 2.0f * b - (height - h) / 2.0f;
    for (int row = 0; row < numberOfRows; ++row) {
        for (int column = 0; column < numberOfColumns; ++column) {
            const platform::Ref<MemoryCard>& card = cardList[static_cast<size_t>(row * numberOfColumns + column)];
            if (!card) continue;
            card->SetInGamePosition({x0 + static_cast<float>(column) * (a + w), y0 + static_cast<float>(row) * (b + h), 0.0f});
        }
    }
}

float MemoryGameLevelController::CalculateCardsScale(int numberOfRows, int numberOfColumns, const MemoryCard& card) const {
    const ScreenUtils& screen = ScreenUtils::Instance();
    const float freeWidth = screen.BaseWidth() - _horizontalMargin;
    const float freeHeight = screen.BaseHeight() - _verticalMargin;
    const float gridWidth = card.Width() * static_cast<float>(numberOfColumns);
    const float gridHeight = card.Height() * static_cast<float>(numberOfRows);
    for (int step = 0; step < kScaleSteps; ++step) {
        const float s = static_cast<float>(kScaleSteps - step) / static_cast<float>(kScaleSteps);
        // Going down from 1, the first scale that fits is the largest. With a grid width of 2320
        // and 1920 free, 0.83 gives 1925.6 and fails, while 0.825 gives 1914 and is taken if the
        // height fits too.
        if (s * gridWidth < freeWidth && s * gridHeight < freeHeight) return s;
    }
    constexpr float smallest = 1.0f / static_cast<float>(kScaleSteps);
    platform::EngineLog::Warning("MemoryGameLevelController: " + std::to_string(numberOfRows) + " x " + std::to_string(numberOfColumns) +
                                 " cards do not fit within the margins at any scale; they are drawn at " + std::to_string(smallest));
    return smallest;
}

void MemoryGameLevelController::EnableActions() {
    enable_ = true;
    MemoryGameLevelButton* minus = _decLevelButton.Get();
    MemoryGameLevelButton* plus = _incLevelButton.Get();
    if (CanDecrementLevel() && minus) minus->Enable();
    if (CanIncrementLevel() && plus) plus->Enable();
    // Forgets the request of the previous deal. The table calls this once the new cards have
    // landed, by which time PickingUpCards has read it.
    actionExecuted_ = ActionExecuted::None;
}

void MemoryGameLevelController::DisableActions() {
    enable_ = false;
    if (MemoryGameLevelButton* minus = _decLevelButton.Get()) minus->Disable();
    if (MemoryGameLevelButton* plus = _incLevelButton.Get()) plus->Disable();
}

void MemoryGameLevelController::DecrementLevel() {
    // One request is accepted at a time; later presses are ignored until the recorded one is
    // cleared.
    if (!enable_ || actionExecuted_ != ActionExecuted::None || !CanDecrementLevel()) return;
    // Recorded before the notification, because the table may call ClearAction from inside it.
    actionExecuted_ = ActionExecuted::Decrement;
    if (ActionExecutedNotification) ActionExecutedNotification();
}

void MemoryGameLevelController::IncrementLevel() {
    if (!enable_ || actionExecuted_ != ActionExecuted::None || !CanIncrementLevel()) return;
    actionExecuted_ = ActionExecuted::Increment;
    if (ActionExecutedNotification) ActionExecutedNotification();
}

int MemoryGameLevelController::NextLevel() const { return DealSizeOf(numberOfPlayableCards_).next; }

int MemoryGameLevelController::PreviousLevel() const { return DealSizeOf(numberOfPlayableCards_).previous; }

}  // namespace games::memory
