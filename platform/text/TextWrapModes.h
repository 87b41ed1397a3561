#pragma once

namespace platform {

// What a text does with a line wider than its box: breaks it at the last place a line may break (a
// word longer than the box within the word), or lets it run past the box.
enum class HorizontalWrapMode { Wrap, Overflow };

// What a text does with lines below its box: leaves out each line that does not fit whole, or draws
// them past the box.
enum class VerticalWrapMode { Truncate, Overflow };

}  // namespace platform
