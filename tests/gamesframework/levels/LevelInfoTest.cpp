/*
 * Feeds JSON texts to LevelInfoList::Read through one local helper and checks both outcomes. A
 * good text must give a list that keeps the array's order and each level's fields; a bad one must
 * throw platform::JsonError with a message that names the offending key or level index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamesframework/levels/LevelInfoList.h"

namespace gamesframework::testing::levels {
namespace {

// The cast gives null when the reader returns something other than a LevelInfoList, so the result
// is checked before use; a JsonError passes straight through.
std::shared_ptr<LevelInfoList> Read(const std::string& text) {
    return std::dynamic_pointer_cast<LevelInfoList>(LevelInfoList::Read(platform::ParseJson(text), [](const std::string&) { return ""; }));
}

TEST(LevelsInfoListTest, ReadsTheLevelsInOrder) {
    const auto list = Read(R"({"levels": [
        {"displayName": "One", "internalLevelName": "level_1", "sceneToLoad": {"sceneName": "Level1Scene"}},
        {"displayName": "Two", "sceneToLoad": {"sceneName": "Level2Scene", "assetPath": "Scenes/Level2"}}]})");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Levels().size(), 2u);
    const LevelInfo& first = list->Levels()[0];
    EXPECT_EQ(first.displayName, "One");
    EXPECT_EQ(first.internalLevelName, "level_1");
    EXPECT_EQ(first.sceneToLoad.sceneName, "Level1Scene");
    // An absent internalLevelName is accepted and reads as empty, unlike a missing sceneName.
    EXPECT_EQ(list->Levels()[1].internalLevelName, "");
    EXPECT_EQ(list->Levels()[1].sceneToLoad.assetPath, "Scenes/Level2");

    const std::string line = first.ToString();
    for (const char* name : {"One", "level_1", "Level1Scene"}) EXPECT_NE(line.find(name), std::string::npos) << name;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(LevelsInfoListTest, ABadListIsRefusedNamingTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Indexes count from 0: in the two-level case level 0 is complete and level 1 lacks its
    // sceneToLoad.
    const Case cases[] = {
        {R"({})", "'levels'"},
        {R"({"levels": {}})", "'levels' is not an array"},
        {R"({"levels": [3]})", "level 0"},
        {R"({"levels": [{"displayName": "A", "sceneToLoad": {"sceneName": "S"}}, {"displayName": "B"}]})", "level 1"},
        {R"({"levels": [{"displayName": "A", "sceneToLoad": "S"}]})", "'sceneToLoad' is not an object"},
        {R"({"levels": [{"displayName": "A", "sceneToLoad": {}}]})", "'sceneName'"},
        {R"({"levels": [{"displayName": 7, "sceneToLoad": {"sceneName": "S"}}]})", "'displayName'"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.json);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test through googletest.
            ADD_FAILURE() << c.json << " was read";
        } catch (const platform::JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << c.json << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace gamesframework::testing::levels
