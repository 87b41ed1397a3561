/*
 * Turns the level list's JSON into checked LinavoLevel records and derives the level-select
 * records from them. Read calls ParseLevels, which builds one level at a time through small
 * helpers that test shape and range as they read. A helper that meets a bad value throws
 * JsonError, so a single bad level refuses the whole list. ToLevelInfos works on the finished
 * levels and checks nothing again.
 */
#include "games/linavo/LinavoLevelList.h"

#include <cmath>
#include <set>
#include <utility>

namespace games::linavo {
namespace {

constexpr float kMinBoxSide = 0.05f;

[[noreturn]] void Fail(const std::string& what) { throw platform::JsonError(what); }

// The finite test has to stand beside the range test, because a NaN compares false with kReach and
// would pass it. Exactly 20 or -20 is accepted, 20.5 is refused.
float Coordinate(const platform::Json& value, const std::string& what) {
    if (!value.is_number()) Fail(what + " is not a number");
    const float number = platform::ReadFloat(value);
    if (!std::isfinite(number) || std::abs(number) > LinavoLevelList::kReach) Fail(what + " is not within the level's reach");
    return number;
}

glm::vec2 Point(const platform::Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2) Fail(what + " is not a point [x, y]");
    return {Coordinate(value[0], what), Coordinate(value[1], what)};
}

float Angle(const platform::Json& object, const std::string& what) {
    const float angle = platform::ValueOr<float>(object, "angle", 0.0f);
    if (!std::isfinite(angle) || std::abs(angle) > 360.0f) Fail(what + ": the angle is not within -360..360");
    return angle;
}

// The array under key (empty when it is absent and optional), at most `limit` long.
const platform::Json& List(const platform::Json& object, const char* key, size_t limit, bool optional, const std::string& what) {
    // Static, so the reference returned for an absent optional list stays valid after the call.
    // Otherwise the result points into the caller's JSON and lasts as long as that does.
    static const platform::Json none = platform::Json::array();
    const platform::Json* list = platform::json_detail::Find(object, key);
    if (!list) {
        if (optional) return none;
        Fail(what + ": '" + key + "' is missing");
    }
    if (!list->is_array()) Fail(what + ": '" + key + "' is not a list");
    if (list->size() > limit) Fail(what + ": '" + key + "' has more than " + std::to_string(limit) + " entries");
    return *list;
}

LevelBox Box(const platform::Json& json, const std::string& what) {
    if (!json.is_object()) Fail(what + " is not an object");
    LevelBox box{Point(platform::Require<platform::Json>(json, "at"), what + " 'at'"),
                 Point(platform::Require<platform::Json>(json, "size"), what + " 'size'"), Angle(json, what)};
    // Point has already capped the sides at kReach but lets zero and negative numbers through; a
    // side of -3 is refused here.
    if (!(box.size.x >= kMinBoxSide) || !(box.size.y >= kMinBoxSide)) Fail(what + ": a side is below " + std::to_string(kMinBoxSide));
    return box;
}

LinavoLevel Level(const platform::Json& json, const std::string& what) {
    if (!json.is_object()) Fail(what + " is not an object");
    LinavoLevel level;
    level.sceneName = platform::Require<std::string>(json, "scene");
    if (level.sceneName.empty()) Fail(what + ": the scene name is empty");
    level.displayName = platform::Require<std::string>(json, "name");
    level.start = Point(platform::Require<platform::Json>(json, "start"), what + " 'start'");
    level.goal = Point(platform::Require<platform::Json>(json, "goal"), what + " 'goal'");
    // The key is required but the list may be empty, so a level without stars writes "stars": [].
    for (const platform::Json& star : List(json, "stars", LinavoLevelList::kMaxStars, false, what))
        level.stars.push_back(Point(star, what + " star"));
    for (const platform::Json& spike : List(json, "spikes", LinavoLevelList::kMaxObjects, true, what)) {
        if (!spike.is_object()) Fail(what + ": a spike is not an object");
        level.spikes.push_back({Point(platform::Require<platform::Json>(spike, "at"), what + " spike"), Angle(spike, what + " spike")});
    }
    for (const platform::Json& box : List(json, "boxes", LinavoLevelList::kMaxObjects, true, what))
        level.boxes.push_back(Box(box, what + " box"));
    return level;
}

}  // namespace

std::vector<LinavoLevel> LinavoLevelList::ParseLevels(const platform::Json& json) {
    if (!json.is_object()) Fail("a level list is an object");
    std::vector<LinavoLevel> list;
    std::set<std::string> scenes;
    const platform::Json& levels = List(json, "levels", kMaxLevels, false, "the level list");
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string what = "level " + std::to_string(i);
        try {
            LinavoLevel level = Level(levels[i], what);
            // Scenes are later registered under these names, so two levels must not share one;
            // insert reports false in second for a repeat.
            if (!scenes.insert(level.sceneName).second) Fail(what + ": the scene '" + level.sceneName + "' is listed twice");
            list.push_back(std::move(level));
        } catch (const platform::JsonError& error) {
            const std::string message = error.what();
            // Messages made by the helpers already start with, say, "level 4" and pass unchanged;
            // one from platform::Require that does not gets that prefix, so the level is named
            // either way.
            Fail(message.starts_with(what) ? message : what + ": " + message);
        }
    }
    return list;
}

std::shared_ptr<platform::Asset> LinavoLevelList::Read(const platform::Json& json, const std::function<std::string(const std::string&)>&) {
    auto list = std::make_shared<LinavoLevelList>();
    list->levels = ParseLevels(json);
    return list;
}

std::shared_ptr<gamesframework::LevelInfoList> LinavoLevelList::ToLevelInfos() const {
    auto infos = std::make_shared<gamesframework::LevelInfoList>("LevelList");
    // Copies the strings and keeps the play order, so the records do not depend on this list
    // afterwards.
    for (const LinavoLevel& level : levels) infos->levels.push_back({level.displayName, level.sceneName, {level.sceneName, {}}});
    return infos;
}

}  // namespace games::linavo
