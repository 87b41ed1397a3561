#pragma once

namespace platform {

// Where content sits in a rectangle: row (upper, middle, lower) times column (left, centre, right).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along an axis: left to right for axis 0, top to bottom for axis 1.
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int value = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

}  // namespace platform
