#pragma once

namespace games::memory {

// Where a card stands: shown, hidden, moving or turning, or waiting off the table.
enum class CardState { FaceUp = 0, FaceDown = 1, Animating = 2, None = 3 };

}  // namespace games::memory
