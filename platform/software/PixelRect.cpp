/*
 * Turns a state's viewport and scissor into two pixel rectangles: the uncut viewport that
 * positions are mapped through, and the clip that fragments are kept to. A malformed rectangle is
 * logged and refused, while one that merely misses the target gives an empty clip, which the
 * caller has to test for.
 */
#include "platform/software/PixelRect.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

bool InRange(int x, int y, int width, int height) {
    constexpr int limit = RasterState::kMaxCoordinate;
    // With each value bounded here, the x + width computed later stays within twice the limit.
    return std::abs(x) <= limit && std::abs(y) <= limit && width >= 0 && height >= 0 && width <= limit && height <= limit;
}

std::string Describe(int x, int y, int width, int height) { return fmt::format("({}, {}, {} x {})", x, y, width, height); }

}  // namespace

std::optional<DrawArea> DrawArea::Of(const RasterState& state, int width, int height, std::string_view caller) {
    const PixelRect target{0, 0, width, height};
    DrawArea area;
    // 0 x 0 stands for the whole target; a single zero side is refused below.
    if (state.viewportWidth == 0 && state.viewportHeight == 0) {
        area.viewport = target;
    } else if (!InRange(state.viewportX, state.viewportY, state.viewportWidth, state.viewportHeight) || state.viewportWidth == 0 ||
               state.viewportHeight == 0) {
        EngineLog::Error(std::string(caller) + ": the viewport " +
                         Describe(state.viewportX, state.viewportY, state.viewportWidth, state.viewportHeight) + " is empty or outside +-" +
                         std::to_string(RasterState::kMaxCoordinate) + "; skipped");
        return std::nullopt;
    } else {
        area.viewport = {state.viewportX, state.viewportY, state.viewportX + state.viewportWidth, state.viewportY + state.viewportHeight};
    }
    // A viewport 80..130 on a target 100 wide keeps its 130 but clips at 100, so the picture is
    // cut, not squeezed.
    area.clip = area.viewport.Intersect(target);
    // A negative width turns the scissor off; a zero side passes and leaves an empty clip.
    if (state.scissorWidth >= 0) {
        if (!InRange(state.scissorX, state.scissorY, state.scissorWidth, state.scissorHeight)) {
            EngineLog::Error(std::string(caller) + ": the scissor " +
                             Describe(state.scissorX, state.scissorY, state.scissorWidth, state.scissorHeight) +
                             " has a negative side or lies outside +-" + std::to_string(RasterState::kMaxCoordinate) + "; skipped");
            return std::nullopt;
        }
        area.clip = area.clip.Intersect(
            {state.scissorX, state.scissorY, state.scissorX + state.scissorWidth, state.scissorY + state.scissorHeight});
    }
    return area;
}

}  // namespace platform::software
