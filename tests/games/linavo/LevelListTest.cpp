/*
 * Feeds JSON text to ParseLevels and checks both what a good list yields and how a bad one is
 * refused. ListOf wraps level objects in the outer list, and the levels read from a good one go on
 * through ToLevelInfos, which has to carry over their scene and display names.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/linavo/LinavoLevelList.h"

namespace games::linavo::testing {
namespace {

// The box carries no angle, so a level read from this text also shows the default of 0.
constexpr const char* kLevel = R"({"scene": "L1", "name": "1", "start": [-5, 2], "goal": [5, -2], "stars": [[0, 0], [1, 0.5]],
    "spikes": [{"at": [0, -4], "angle": 180}], "boxes": [{"at": [2, -3], "size": [3, 0.5]}]})";

std::string ListOf(const std::string& levels) { return R"({"levels": [)" + levels + "]}"; }

TEST(LinavoLevelListTest, ALevelReadsWithItsObjects) {
    const std::vector<LinavoLevel> levels = LinavoLevelList::ParseLevels(platform::ParseJson(ListOf(kLevel)));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].sceneName, "L1");
    EXPECT_EQ(levels[0].displayName, "1");
    EXPECT_EQ(levels[0].goal, glm::vec2(5, -2));
    EXPECT_EQ(levels[0].stars.size(), 2u);
    EXPECT_EQ(levels[0].spikes.at(0).angle, 180.0f);
    EXPECT_EQ(levels[0].boxes.at(0).size, glm::vec2(3, 0.5f));
    EXPECT_EQ(levels[0].boxes.at(0).angle, 0.0f);

    LinavoLevelList list;
    list.levels = levels;
    const auto infos = list.ToLevelInfos();
    EXPECT_EQ(infos->levels.at(0).sceneToLoad.sceneName, "L1");
    EXPECT_EQ(infos->levels.at(0).displayName, "1");
}

TEST(LinavoLevelListTest, BadLevelsAreRefusedNamingTheLevelAndTheField) {
    // The message need only occur within the error text, so the wording around it may change. A
    // level entry breaks one rule and keeps the others, for instance four stars where 3 are the
    // most; otherwise another check could answer first.
    struct Case {
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "a level list is an object"},
        {R"({"levels": 3})", "'levels' is not a list"},
        {ListOf(R"({"name": "1", "start": [0, 0], "goal": [0, 0], "stars": []})"), "level 0"},
        {ListOf(R"({"scene": "", "name": "1", "start": [0, 0], "goal": [0, 0], "stars": []})"), "the scene name is empty"},
        {ListOf(R"({"scene": "A", "name": "1", "start": [0], "goal": [0, 0], "stars": []})"), "'start' is not a point"},
        {ListOf(R"({"scene": "A", "name": "1", "start": [0, 99], "goal": [0, 0], "stars": []})"), "not within the level's reach"},
        {ListOf(R"({"scene": "A", "name": "1", "start": [0, "x"], "goal": [0, 0], "stars": []})"), "is not a number"},
        {ListOf(R"({"scene": "A", "name": "1", "start": [0, 0], "goal": [0, 0], "stars": [[0, 0], [0, 0], [0, 0], [0, 0]]})"),
         "more than 3"},
        {ListOf(R"({"scene": "A", "name": "1", "start": [0, 0], "goal": [0, 0], "stars": [], "boxes": [{"at": [0, 0], "size": [0, 1]}]})"),
         "a side is below"},
        {ListOf(R"({"scene": "A", "name": "1", "start": [0, 0], "goal": [0, 0], "stars": [], "spikes": [{"at": [0, 0], "angle": 1e9}]})"),
         "the angle is not within"},
        {ListOf(std::string(kLevel) + "," + kLevel), "level 1: the scene 'L1' is listed twice"},
    };
    for (const Case& c : cases) {
        try {
            LinavoLevelList::ParseLevels(platform::ParseJson(c.json));
            // Reached only when ParseLevels threw nothing. It records the failure and lets the
            // loop go on to the remaining cases.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const platform::JsonError& error) {
            // For the duplicate scene the error has to name index 1, the second copy, since the
            // first was fine when it was read.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace games::linavo::testing
