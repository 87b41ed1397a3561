// The line-drawing game's level reader on arbitrary text: it either gives levels that keep every
// promise of the format or throws JsonError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "games/linavo/LinavoLevelList.h"
#include "platform/util/Json.h"

namespace {

using games::linavo::LinavoLevelList;

// Aborts instead of throwing, so the catch of JsonError below cannot swallow a broken promise.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Both ends count as inside: a coordinate of exactly kReach or -kReach passes. A NaN or an
// infinity fails.
bool Within(glm::vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::abs(point.x) <= LinavoLevelList::kReach &&
           std::abs(point.y) <= LinavoLevelList::kReach;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<platform::Json> json = platform::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    // Text that is not JSON ends the run here, so ParseLevels sees parsed values and not raw text.
    if (!json) return 0;
    try {
        const std::vector<games::linavo::LinavoLevel> levels = LinavoLevelList::ParseLevels(*json);
        std::set<std::string> scenes;
        Check(levels.size() <= LinavoLevelList::kMaxLevels);
        for (const games::linavo::LinavoLevel& level : levels) {
            // The set's insert reports false for a name it already holds, so a second level with
            // the same scene name aborts just as an empty name does.
            Check(!level.sceneName.empty() && scenes.insert(level.sceneName).second);
            Check(Within(level.start) && Within(level.goal));
            Check(level.stars.size() <= LinavoLevelList::kMaxStars);
            for (glm::vec2 star : level.stars) Check(Within(star));
            Check(level.spikes.size() <= LinavoLevelList::kMaxObjects && level.boxes.size() <= LinavoLevelList::kMaxObjects);
            for (const auto& spike : level.spikes) Check(Within(spike.at) && std::isfinite(spike.angle));
            // A NaN size fails too, because its comparison with 0.05 is false.
            for (const auto& box : level.boxes)
                Check(Within(box.at) && box.size.x >= 0.05f && box.size.y >= 0.05f && std::isfinite(box.angle));
        }
    } catch (const platform::JsonError&) {}
    return 0;
}
