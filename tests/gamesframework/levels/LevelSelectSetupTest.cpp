/*
 * Checks how LevelSelectSetup fills a panel with level buttons, refreshes them and handles
 * presses, with the fixture's journal as the record of calls. The level list, template and context
 * are set before Load, because the scene is built from them at that moment. Loading fills the
 * panel, Reenable refreshes the buttons already there, and Tap runs a press. TakeJournal empties
 * the journal as it reads it, which separates the calls of one step from those of the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelsTest.h"

namespace gamesframework::testing::levels {
namespace {

using Lines = std::vector<std::string>;

class LevelsSelectSetupTest : public LevelsTest {
protected:
    Lines Sounds() {
        Lines sounds;
        for (size_t i = 0; i < Panel().ChildCount(); ++i) sounds.push_back(Button(i).SoundID());
        return sounds;
    }
};

TEST_F(LevelsSelectSetupTest, FillMakesSetsUpChecksAndDrawsOneButtonPerLevelInListOrder) {
    progress.unlocked = {"b", "c"};
    platform::Scene& scene = Load();

    EXPECT_EQ(ButtonNames(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(TakeJournal(), (Lines{"Setup A", "Check A", "Draw A locked", "Setup B", "Check B", "Draw B unlocked", "Setup C", "Check C",
                                    "Draw C unlocked"}));
    // Six contexts are three levels times two calls, setup and check; drawing takes no context.
    // With no sceneContext given, the grid hands over its scene's own container.
    EXPECT_EQ(progress.contexts, std::vector<platform::Container*>(6, scene.GetContainer()));
    EXPECT_EQ(Sounds(), (Lines{"locked", "confirm", "confirm"}));
    // A locked button carries its sound as an override; an unlocked one has an empty override and
    // falls back to confirm.
    EXPECT_EQ(Button(0).overrideDefaultConfirmID(), "locked");
    EXPECT_EQ(Button(1).overrideDefaultConfirmID(), "");
    EXPECT_EQ(Grid().levelInfos().size(), 3u);
}

// The lock is checked again at the press, after the step the probe added during setup and before
// the load. A locked level stops after that check, and its tap still plays one sound.
TEST_F(LevelsSelectSetupTest, APressLoadsAnUnlockedLevelAfterTheGamesOwnStepAndALockedOneNothing) {
    progress.unlocked = {"b"};
    Load();
    TakeJournal();

    Tap(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Press B", "Check B", "Load b-scene history show-back"}));
    Tap(0);
    EXPECT_EQ(TakeJournal(), (Lines{"Press A", "Check A"}));
    EXPECT_EQ(Plays("locked"), 1u);
    EXPECT_EQ(Plays("confirm"), 1u);
}

// Nothing redraws a button when progress changes: the press asks the check afresh and loads, but
// the sound id set by the fill stays locked until a refresh.
TEST_F(LevelsSelectSetupTest, ALevelReachedAfterTheFillOpensOnPressWhileItStillLooksLocked) {
    Load();
    TakeJournal();
    progress.unlocked.insert("a");

    Tap(0);
    EXPECT_EQ(TakeJournal(), (Lines{"Press A", "Check A", "Load a-scene history show-back"}));
    EXPECT_EQ(Button(0).SoundID(), "locked");
    EXPECT_EQ(Plays("locked"), 1u);
}

TEST_F(LevelsSelectSetupTest, ReenablingRefreshesDrawingsAndSoundsWithoutRefilling) {
    Load();
    TakeJournal();
    progress.unlocked = {"a", "c"};

    Reenable();
    EXPECT_EQ(ButtonNames(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(TakeJournal(), (Lines{"Check A", "Draw A unlocked", "Check B", "Draw B locked", "Check C", "Draw C unlocked"}));
    EXPECT_EQ(Sounds(), (Lines{"confirm", "locked", "confirm"}));

    Tap(0);
    EXPECT_EQ(TakeJournal(), (Lines{"Press A", "Check A", "Load a-scene history show-back"})) << "press actions are not added twice";
}

TEST_F(LevelsSelectSetupTest, AnEmptyListMakesNoButtonsAndAsksTheGameNothing) {
    // The list exists but holds no levels, which is a valid setup: zero children match zero
    // levels, so not even the count warning appears.
    levels = Levels(0);
    Load();
    Reenable();

    EXPECT_TRUE(ButtonNames().empty());
    EXPECT_TRUE(progress.journal.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u);
}

// PlainButton has no LevelProbe, so the game is asked nothing. No level is marked as reached, yet
// all three presses load.
TEST_F(LevelsSelectSetupTest, ATemplateWithoutCheckOrPainterGivesUnlockedButtonsThatAlwaysLoad) {
    prefab = "PlainButton";
    Load();
    Reenable();
    EXPECT_EQ(Sounds(), (Lines{"confirm", "confirm", "confirm"}));

    for (size_t i = 0; i < 3; ++i) Tap(i);
    EXPECT_EQ(TakeJournal(), (Lines{"Load a-scene history show-back", "Load b-scene history show-back", "Load c-scene history show-back"}));
}

// A refresh walks the shorter of the two sequences. With 4 children and 3 levels it handles 3
// pairs and leaves Extra alone; with 2 and 3, or 3 and 2, it handles 2. The warning gives both
// counts.
TEST_F(LevelsSelectSetupTest, RefreshPairsChildrenWithLevelsOnlyAsFarAsBothGo) {
    struct Case {
        const char* name;
        std::function<void(platform::Scene&)> change;
        Lines journal;
        std::string warning;
    };
    const Lines firstTwo{"Check A", "Draw A unlocked", "Check B", "Draw B unlocked"};
    const Case cases[] = {
        {"a button more than levels",
         [this](platform::Scene& scene) { scene.GetContainer()->InstantiatePrefab("LevelButton", &Panel()).SetName("Extra"); },
         {"Check A", "Draw A unlocked", "Check B", "Draw B unlocked", "Check C", "Draw C unlocked"},
         "the panel has 4 children for 3 levels"},
        {"a button less than levels",
         [this](platform::Scene&) { platform::Object::DestroyImmediate(&Panel().GetChild(2).GetGameObject()); }, firstTwo,
         "the panel has 2 children for 3 levels"},
        {"a shorter list", [this](platform::Scene&) { Grid().levelsList = Levels(2); }, firstTwo, "the panel has 3 children for 2 levels"},
    };
    progress.unlocked = {"a", "b", "c"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Scene& scene = Load();
        c.change(scene);
        TakeJournal();

        Reenable();
        EXPECT_EQ(TakeJournal(), c.journal);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.warning));
    }
}

TEST_F(LevelsSelectSetupTest, AGivenSceneContextMakesTheButtonsAndReachesTheGame) {
    // Built on the application container, where the fixture binds the progress and the scene
    // manager, so buttons made through this context still reach both.
    platform::Container context(&engine().ApplicationContainer());
    sceneContext = &context;
    progress.unlocked = {"a"};
    Load();

    EXPECT_EQ(ButtonNames(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(progress.contexts, std::vector<platform::Container*>(6, &context));
    TakeJournal();
    Tap(0);
    EXPECT_EQ(TakeJournal(), (Lines{"Press A", "Check A", "Load a-scene history show-back"}));
}

TEST_F(LevelsSelectSetupTest, BadSetupsAreReportedAndChangeNothing) {
    engine().Prefabs().Register("Bare", [](platform::GameObject&) {});
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::string error;
        size_t buttons;
    };
    // The last column is the number of children left on the panel: the first two faults stop
    // before a copy is made, while a missing LockableButton is found on copies that then stay.
    const Case cases[] = {
        {"no level list", [this] { levels = nullptr; }, "has no levelsList", 0},
        {"unknown template", [this] { prefab = "Missing"; }, "cannot make a level button from 'Missing'", 0},
        {"template without a LockableButton", [this] { prefab = "Bare"; }, "has no LockableButton", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels = Levels(3);
        prefab = "LevelButton";
        c.setup();
        log.Clear();
        Load();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.error));
        EXPECT_EQ(ButtonNames().size(), c.buttons);
    }

    Grid().buttonPanel = nullptr;
    Reenable();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no buttonPanel"));
}

TEST_F(LevelsSelectSetupTest, AGridOutsideAnySceneContainerIsReported) {
    platform::GameObject& object = platform::GameObject::Create("Loose");
    // Kept inactive while its fields are filled in, so that enabling it sees the complete setup
    // and the missing context is what gets reported.
    object.SetActive(false);
    auto& grid = object.AddComponent<LevelSelectSetup>();
    grid.buttonPanel = &platform::GameObject::Create("LoosePanel");
    grid.levelButtonPrefab = "LevelButton";
    grid.levelsList = levels;
    object.SetActive(true);

    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no sceneContext"));
    EXPECT_EQ(grid.buttonPanel->GetTransform().ChildCount(), 0u);
    grid.LoadLevel(levels->levels[0], nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no scene manager"));
    EXPECT_TRUE(progress.journal.empty());
}

}  // namespace
}  // namespace gamesframework::testing::levels
