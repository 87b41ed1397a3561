#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/rendering/shading/RasterState.h"

namespace platform::software {

// Pixels [x0, x1) x [y0, y1) of a target.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& other) const {
        return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    }
};

// Where a state draws on a width x height target: its viewport (for the viewport transform) and the
// pixels fragments may land on (viewport, target and scissor together).
struct DrawArea {
    PixelRect viewport;
    PixelRect clip;

    // Nullopt, with an error line starting with `caller`, for a malformed viewport or scissor.
    static std::optional<DrawArea> Of(const RasterState& state, int width, int height, std::string_view caller);
};

}  // namespace platform::software
