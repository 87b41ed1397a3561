#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "gamesframework/levels/LevelInfoList.h"
#include "platform/assets/Asset.h"
#include "platform/util/Json.h"

namespace games::linavo {

// A solid box of a level: centre and size in world units, turned by `angle` degrees.
struct LevelBox {
    glm::vec2 at{0.0f};
    glm::vec2 size{1.0f};
    float angle = 0.0f;
};

// A spike: its foot at `at`, pointing up turned by `angle` degrees.
struct LevelSpike {
    glm::vec2 at{0.0f};
    float angle = 0.0f;
};

// One level: where the character waits, the goal, the stars to collect, the spikes to avoid and the
// solid boxes, in world units of a view 10 high centred on the origin.
struct LinavoLevel {
    std::string sceneName;
    std::string displayName;
    glm::vec2 start{0.0f};
    glm::vec2 goal{0.0f};
    std::vector<glm::vec2> stars;
    std::vector<LevelSpike> spikes;
    std::vector<LevelBox> boxes;
};

// The game's levels in play order (a data asset of the game's content):
// {"levels": [{"scene": "...", "name": "...", "start": [x, y], "goal": [x, y], "stars": [[x, y], ...],
//   "spikes": [{"at": [x, y], "angle": a}, ...], "boxes": [{"at": [x, y], "size": [w, h], "angle": a}, ...]}]}
// "spikes", "boxes" and the angles may be left out. Every point lies within kReach of the origin on
// both axes, a box's sides within 0.05..kReach, a level has at most kMaxStars stars and kMaxObjects
// spikes and boxes each, and scene names are not empty and appear once.
class LinavoLevelList : public platform::Asset {
public:
    static constexpr const char* kDataType = "LinavoLevelList";
    static constexpr float kReach = 20.0f;
    static constexpr size_t kMaxStars = 3;
    static constexpr size_t kMaxObjects = 64;
    static constexpr size_t kMaxLevels = 500;

    explicit LinavoLevelList(std::string name = {}) : platform::Asset(std::move(name)) {}

    std::vector<LinavoLevel> levels;

    // Throws platform::JsonError naming the level and the field that is missing or wrong.
    static std::vector<LinavoLevel> ParseLevels(const platform::Json& json);
    // The content system's reader of kDataType.
    static std::shared_ptr<platform::Asset> Read(const platform::Json& json,
                                                 const std::function<std::string(const std::string&)>& bundleFile);

    // The level-select records: display name, scene name as the internal name, and the scene.
    std::shared_ptr<gamesframework::LevelInfoList> ToLevelInfos() const;
};

}  // namespace games::linavo
