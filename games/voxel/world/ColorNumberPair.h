#pragma once

#include <cstdint>

#include "platform/math/Color.h"

namespace games::voxel {

// One colour of a coloring world's palette: its number (from 1) and colours.
struct ColorNumberPair {
    int32_t _number = 0;
    platform::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    platform::Color _textColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    int32_t Number() const { return _number; }
    platform::Color Color() const { return _color; }
    platform::Color TextColor() const { return _textColor; }
    platform::Color OutlineColor() const { return _outlineColor; }
};

}  // namespace games::voxel
