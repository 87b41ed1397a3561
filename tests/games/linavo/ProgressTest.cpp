/*
 * Checks how Linavo's progress is kept and shown: which levels are open, the best score of each,
 * the move to the next level, and the stars on the level select. Win repeats what a won attempt
 * stores, and the tests then read the manager, the stored settings or the components of an opened
 * scene. Scene changes are recorded in scenes.calls rather than followed, so a test opens the
 * scene it needs itself. The level select counts and draws when it is enabled, so progress made
 * while it is open shows after it is switched off and on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LinavoTestSupport.h"
#include "games/linavo/LevelButtonScript.h"
#include "games/linavo/LevelSelectLoader.h"
#include "games/linavo/LinavoContent.h"
#include "games/linavo/SelectLevel.h"
#include "games/linavo/StarPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace games::linavo::testing {
namespace {

// Ten levels "A0".."A9" without content.
std::shared_ptr<LinavoLevelList> TenLevels() {
    auto list = std::make_shared<LinavoLevelList>();
    // The scene name counts from 0 and the label from 1, so "A0" is shown as "1". The order in the
    // list decides which level comes next.
    for (int i = 0; i < 10; ++i) list->levels.push_back({"A" + std::to_string(i), std::to_string(i + 1), {}, {}, {}, {}, {}});
    return list;
}

class ProgressTest : public LinavoTest {
protected:
    ProgressTest() : LinavoTest(TenLevels()) {}

    static std::string Name(int index) { return "A" + std::to_string(index); }
    // A won attempt of the level, as the character stores it.
    void Win(int index, int stars) {
        // Must come first: the score is stored for the current level, and UnlockNextLevel takes no
        // argument and works from it.
        manager->SetCurrentLevel({Name(index), {}});
        manager->UpdateLevelScore(manager->CurrentLevel(), stars);
        manager->UnlockNextLevel();
    }
    std::vector<bool> Unlocked() const {
        std::vector<bool> unlocked;
        for (int i = 0; i < 10; ++i) unlocked.push_back(manager->IsLevelUnlocked(Name(i)));
        return unlocked;
    }
    // Reads the label of the open scene, so the level select has to be opened before this is
    // called.
    static std::string Total() { return platform::GameObject::Find("TotalStars")->GetComponent<platform::Text>()->text; }
};

TEST_F(ProgressTest, OnlyTheFirstLevelIsOpenAtFirstAndEachWinOpensTheNext) {
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    // Progress is stored per scene name: this key holds the unlocking, and the same key with
    // "_score" holds the best score.
    EXPECT_EQ(engine().Settings().GetInt("TB_QX_LNV_A0"), 1);
    Win(0, 1);
    Win(1, 3);
    Win(2, 2);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(engine().Settings().GetInt("TB_QX_LNV_A2_score"), 2);
    Win(2, 1);
    EXPECT_EQ(manager->GetLevelScore(Name(2)), 2) << "a worse run keeps the best";
    // The last level has no next one to unlock, and its score must be stored all the same.
    Win(9, 3);
    EXPECT_EQ(manager->GetLevelScore(Name(9)), 3) << "the last level stores its score";
    EXPECT_FALSE(manager->HasNextLevel());

    manager->DebugUnlockAll();
    EXPECT_EQ(Unlocked(), std::vector<bool>(10, true));

    RestartEngine();  // the settings were written as they changed: a killed view keeps them
    // The settings are fetched anew after the restart, so the values come from storage and not
    // from the old engine's memory.
    platform::StoredSettings& reread = engine().Settings();
    EXPECT_TRUE(reread.HasKey("TB_QX_LNV_A3"));
    EXPECT_EQ(reread.GetInt("TB_QX_LNV_A1_score"), 3);
}

TEST_F(ProgressTest, TheNextLevelFollowsTheCurrentOneByScene) {
    struct Case {
        std::string current;
        bool hasNext;
        int next;
    };
    // next is written even when there is no next level: "A9" gives 10, one past the end. A scene
    // outside the list gives 0, as if it stood just before the first level.
    for (const Case& c : {Case{"A0", true, 1}, Case{"A8", true, 9}, Case{"A9", false, 10}, Case{"Elsewhere", true, 0}}) {
        manager->SetCurrentLevel({c.current, {}});
        // Starts at a value no case expects, so a call that leaves it unwritten fails.
        int next = -1;
        EXPECT_EQ(manager->HasNextLevel(next), c.hasNext) << c.current;
        EXPECT_EQ(next, c.next) << c.current;
    }
    manager->SetCurrentLevel({"A0", {}});
    EXPECT_FALSE(manager->IsNextLevelUnlocked());
    // The next level is still locked here, and PlayNextLevel goes to it all the same, so a caller
    // that cares has to ask first.
    manager->PlayNextLevel();
    EXPECT_EQ(manager->CurrentLevel().sceneName, "A1");
    manager->SetCurrentLevel({"A9", {}});
    // After the last level there is nothing to load, so this goes back to the previous scene.
    manager->PlayNextLevel();
    manager->RestartLevel();
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"Load A1", "Previous", "Reload"}));
}

TEST_F(ProgressTest, TheMenuLeadsToTheLevelSelectAndItsBackGoesBack) {
    Open("LinavoMenu");
    platform::GameObject::Find("LevelSelectLoader")->GetComponent<LevelSelectLoader>()->LoadLevelSelectScene();
    // The loader's request was just recorded, so the test opens the level select itself to reach
    // its back button.
    Open("LinavoLevelSelect");
    platform::GameObject::Find("LevelSelect")->GetComponent<SelectLevel>()->GoBack();
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"Load LinavoLevelSelect history", "Previous"}));
}

TEST_F(ProgressTest, TheLevelSelectShowsEachLevelsStarsAndTheTotal) {
    Open("LinavoLevelSelect");
    // Ten levels with three stars each make 30.
    EXPECT_EQ(Total(), "0/30");
    Win(0, 2);
    Win(1, 3);

    // Pictures of their own, as the shipped content would give them.
    platform::GameObject* panel = platform::GameObject::Find("LevelButtons");
    ASSERT_EQ(panel->GetTransform().ChildCount(), 10u);
    for (LevelButtonScript* script : panel->GetComponentsInChildren<LevelButtonScript>()) {
        // Each state gets a picture of its own, so comparing sprites tells empty from painted and
        // locked from unlocked. They are set before the level select is enabled again, which draws
        // the buttons with them.
        script->painter.Get()->emptyStarSprite = LinavoContent::Plain(platform::Color(0.5f));
        script->painter.Get()->paintedStarSprites = {LinavoContent::Plain(platform::Color(1.0f, 0.8f, 0.0f, 1.0f))};
        script->unlockedSprite = LinavoContent::Plain(platform::Color(0.0f, 1.0f, 0.0f, 1.0f));
        script->lockedSprite = LinavoContent::Plain(platform::Color(0.5f, 0.0f, 0.5f, 1.0f));
    }
    platform::GameObject* select = platform::GameObject::Find("LevelSelect");
    select->SetActive(false);
    select->SetActive(true);
    EXPECT_EQ(Total(), "5/30") << "counted anew, not added to the last total";
    // A second round without new wins shows that the total starts from zero each time. Adding to
    // the old one would give 10.
    select->SetActive(false);
    select->SetActive(true);
    EXPECT_EQ(Total(), "5/30");

    struct Button {
        int index;
        bool locked;
        int painted;
    };
    // Winning levels 0 and 1 leaves level 2 open without stars and level 3 as the first locked
    // one. A locked button hides its stars instead of showing them empty.
    for (const Button b : {Button{0, false, 2}, Button{1, false, 3}, Button{2, false, 0}, Button{3, true, 0}}) {
        platform::GameObject& button = panel->GetTransform().GetChild(static_cast<size_t>(b.index)).GetGameObject();
        auto* script = button.GetComponent<LevelButtonScript>();
        EXPECT_EQ(button.Name(), std::to_string(b.index + 1));
        EXPECT_EQ(script->buttonText.Get()->text, std::to_string(b.index + 1));
        EXPECT_EQ(script->lockObj.Get()->ActiveSelf(), b.locked) << b.index;
        EXPECT_EQ(script->buttonBg.Get()->sprite, b.locked ? script->lockedSprite : script->unlockedSprite) << b.index;
        EXPECT_EQ(script->lockableButton.Get()->SoundID(), b.locked ? "Locked" : "confirm") << b.index;
        int painted = 0;
        for (const platform::Ref<platform::Image>& star : script->stars) {
            EXPECT_EQ(star.Get()->GetGameObject().ActiveSelf(), !b.locked) << b.index;
            // There is a single painted sprite here, so comparing with the first finds each
            // painted star.
            painted += star.Get()->sprite == script->painter.Get()->paintedStarSprites.front();
        }
        EXPECT_EQ(painted, b.painted) << b.index;
    }
}

TEST_F(ProgressTest, StarsArePaintedUpToTheSlots) {
    platform::GameObject& row = platform::GameObject::Create("Row");
    auto& painter = row.AddComponent<StarPainter>();
    painter.emptyStarSprite = LinavoContent::Plain(platform::Color(0.5f));
    // Two painted sprites serve three slots, so a full row must also work with fewer pictures than
    // stars.
    painter.paintedStarSprites = {LinavoContent::Plain(platform::Color(1.0f)), LinavoContent::Plain(platform::Color(0.9f))};
    for (int i = 0; i < 3; ++i) painter.stars.emplace_back(&row.AddChild("Slot").AddComponent<platform::Image>());
    struct Case {
        int count;
        int painted;
    };
    // The count is held between 0 and the number of slots: 5 paints 3 and -1 paints none. The same
    // row is used throughout, so a lower count must also clear stars painted before.
    for (const Case c : {Case{5, 3}, Case{-1, 0}, Case{2, 2}, Case{0, 0}}) {
        painter.PaintStars(c.count);
        int painted = 0;
        for (const platform::Ref<platform::Image>& slot : painter.stars) painted += slot.Get()->sprite != painter.emptyStarSprite;
        EXPECT_EQ(painted, c.painted) << c.count;
        // Stars fill from the front, so the last slot stays empty until all three are painted.
        EXPECT_EQ(painter.stars.back().Get()->sprite == painter.emptyStarSprite, c.painted < 3) << c.count;
    }
}

TEST_F(ProgressTest, AButtonIsDrawnOnlyAfterItsSetup) {
    // The component is made bare, outside the level select, so nothing has set it up before it is
    // drawn.
    auto& script = platform::GameObject::Create("Button").AddComponent<LevelButtonScript>();
    EXPECT_THROW(script.DrawButton(true), std::logic_error);
}

}  // namespace
}  // namespace games::linavo::testing
