#pragma once

namespace platform {

// Padding inside a layout group's rectangle, in whole units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace platform
