#pragma once

namespace games::memory {

// The table's steps, in the order a deal goes through them.
enum class GameState { DealCards = 0, DealingCards = 1, PickingUpCards = 2, Playing = 3, MatchingCards = 4, PlayingVictory = 5, None = 6 };

}  // namespace games::memory
