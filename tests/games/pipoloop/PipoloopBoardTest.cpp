/*
 * Checks a pipe puzzle's board: which tiles the walk from the start joins, how taps turn tiles,
 * and what a solved or unplayable level does. Each test lays out a small board as a list of tiles
 * with openings, then either calls FinishMove to run the walk directly or taps a tile and steps
 * the engine through the turn. Results are read from nodes, tiles, board state, log and sounds.
 * Tests that tap first step 40 frames, since the tiles pop in before play.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PipoloopTestSupport.h"
#include "games/pipoloop/board/Tile.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace games::pipoloop::testing {
namespace {

using Cells = std::set<std::pair<int, int>>;

// A cell's reference can be null, and such cells are passed over. As a set, the result compares
// without regard to cell order.
Cells Joined(const PipoloopGameLogic& logic) {
    Cells joined;
    for (const platform::Ref<Node>& cell : logic.Graph().Cells()) {
        if (const Node* node = cell.Get(); node && node->connected) joined.insert({node->column, node->row});
    }
    return joined;
}

TEST_F(BoardTest, TheWalkJoinsWhatTheStartsFirstOpeningReachesThroughPipesOpenOnBothSides) {
    struct Case {
        const char* name;
        int columns, rows;
        std::vector<TileLayout> tiles;
        Cells joined;
        bool completed;
    };
    // Openings are numbered clockwise: 0 right, 1 down, 2 left, 3 up, with rows counted downwards.
    // Neighbours join when one has opening d and the other (d + 2) % 4: in the straight line, 0 on
    // the start meets 2 on the middle tile. The walk leaves the start through its first opening
    // only, so {1, 0} above an empty cell stops at once although 0 faces a pipe. Later tiles pass
    // it on through their other openings too. With no goals there is none to miss, which counts as
    // completed.
    const std::vector<Case> cases{
        {"a straight line", 3, 1, {Start(At(0, 0, {0})), At(1, 0, {2, 0}), Goal(At(2, 0, {2}))}, {{0, 0}, {1, 0}, {2, 0}}, true},
        {"a turn down and back",
         2,
         2,
         {Start(At(0, 0, {0})), At(1, 0, {2, 1}), At(1, 1, {3, 2}), Goal(At(0, 1, {0}))},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         true},
        {"a pipe open on one side only", 3, 1, {Start(At(0, 0, {0})), At(1, 0, {0}), Goal(At(2, 0, {2}))}, {{0, 0}}, false},
        {"a goal that turns away", 3, 1, {Start(At(0, 0, {0})), At(1, 0, {2, 0}), Goal(At(2, 0, {1}))}, {{0, 0}, {1, 0}}, false},
        {"a start whose first opening leaves the board", 2, 1, {Start(At(0, 0, {2, 0})), Goal(At(1, 0, {2}))}, {{0, 0}}, false},
        {"a start whose first opening faces an empty cell",
         3,
         2,
         {Start(At(0, 0, {1, 0})), At(1, 0, {2, 0}), Goal(At(2, 0, {2}))},
         {{0, 0}},
         false},
        {"no goals", 2, 1, {Start(At(0, 0, {0})), At(1, 0, {1})}, {{0, 0}}, true},
        {"two goals, one joined",
         3,
         2,
         {Start(At(0, 0, {0})), At(1, 0, {2, 0, 1}), Goal(At(2, 0, {2})), Goal(At(1, 1, {0}))},
         {{0, 0}, {1, 0}, {2, 0}},
         false},
        {"two goals, both joined",
         3,
         2,
         {Start(At(0, 0, {0})), At(1, 0, {2, 0, 1}), Goal(At(2, 0, {2})), Goal(At(1, 1, {3}))},
         {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
         true},
        {"a loop joins each tile once",
         2,
         2,
         {Start(At(0, 0, {0, 1})), At(1, 0, {2, 1}), At(1, 1, {3, 2}), At(0, 1, {0, 3})},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unload();
        // FinishMove runs the walk and the goal check without a tap or a turn. Unload comes first
        // so that no tile of the previous case is left on the board.
        Load({c.columns, c.rows, c.tiles}).FinishMove();
        EXPECT_EQ(Joined(*logic), c.joined);
        EXPECT_EQ(logic->LevelCompleted(), c.completed);
        for (const Cells::value_type& cell : c.joined) {
            const Tile* tile = TileAt(cell.first, cell.second).GetComponent<Tile>();
            EXPECT_TRUE(tile->IsConnected()) << "joined tiles light up";
        }
    }
}

TEST_F(BoardTest, ATurnIsAQuarterClockwiseInATenthOfASecondAndTheWalkFollows) {
    // The middle tile starts upright, {1, 3}. A quarter clockwise adds 1 to each opening modulo 4,
    // giving {2, 0} in that order, which links start and goal.
    Load({3, 1, {Start(At(0, 0, {0})), At(1, 0, {1, 3}), Goal(At(2, 0, {2}))}});
    Step(40);  // the tiles have popped in
    Tap(1, 0);
    const Tile& tile = *TileAt(1, 0).GetComponent<Tile>();
    EXPECT_TRUE(tile.Rotating());
    EXPECT_EQ(NodeAt(1, 0).connections, (std::vector<int32_t>{2, 0})) << "the openings turn at once";
    EXPECT_EQ(logic->BoardState(), PipoloopGameLogic::ROTATE);
    Step();
    EXPECT_NEAR(tile.Rotation(), -15.0f, 1e-3f) << "900 degrees a second";
    // Six steps of 15 degrees make the 90, which at 60 steps a second is 0.1 s.
    Step(5);
    EXPECT_FALSE(tile.Rotating());
    EXPECT_FLOAT_EQ(tile.Rotation(), -90.0f) << "the last step lands on the quarter";
    Step();
    EXPECT_EQ(logic->BoardState(), PipoloopGameLogic::NO_MOVE);
    EXPECT_TRUE(logic->LevelCompleted());
}

TEST_F(BoardTest, OnlyAPressAndAReleaseOfTheFirstFingerOverTheSameTileTurnIt) {
    // No tap below solves this level: (2, 0) ends up open to the left and right, so the goal at
    // (2, 1) is not reached. A solved board would ignore the later taps.
    Load({3, 2, {Start(At(0, 0, {0})), At(1, 0, {1, 3}), At(2, 0, {1, 3}), At(1, 1, {1, 3}), Goal(At(2, 1, {2}))}});
    Step(40);
    const Node& first = NodeAt(1, 0);
    const Node& second = NodeAt(2, 0);

    Touch(0, platform::TouchPhase::Began, ScreenOf(1, 0));
    Touch(0, platform::TouchPhase::Moved, ScreenOf(2, 0));
    Touch(0, platform::TouchPhase::Ended, ScreenOf(2, 0));
    // Ten steps outlast a turn, so the board takes taps again before the next gesture.
    Step(10);
    EXPECT_EQ(first.connections, (std::vector<int32_t>{1, 3})) << "released over another tile";
    EXPECT_EQ(second.connections, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(logic->BoardState(), PipoloopGameLogic::NO_MOVE);

    Touch(0, platform::TouchPhase::Began, ScreenOf(1, 0));
    // The second finger's whole tap falls inside the first one's, so the first press has to
    // survive it.
    Touch(1, platform::TouchPhase::Began, ScreenOf(2, 0));
    Touch(1, platform::TouchPhase::Ended, ScreenOf(2, 0));
    Touch(0, platform::TouchPhase::Ended, ScreenOf(1, 0));
    Step(10);
    EXPECT_EQ(first.connections, (std::vector<int32_t>{2, 0})) << "the first finger's tap";
    EXPECT_EQ(second.connections, (std::vector<int32_t>{1, 3})) << "a second finger is ignored";

    Touch(0, platform::TouchPhase::Began, ScreenOf(2, 0));
    Touch(0, platform::TouchPhase::Canceled, ScreenOf(2, 0));
    Step(10);
    EXPECT_EQ(second.connections, (std::vector<int32_t>{1, 3})) << "a cancelled touch";

    // A second turn would have left {3, 1} instead of {2, 0}.
    Tap(2, 0);
    Tap(2, 0);  // while the first turn runs
    Step(10);
    EXPECT_EQ(second.connections, (std::vector<int32_t>{2, 0})) << "one turn: taps during a turn are ignored";
}

TEST_F(BoardTest, ATapOnAFixedTileTurnsNothingButStillRecomputesTheWalk) {
    // The last argument fixes the middle tile, so it stays upright and the line from start to goal
    // stays broken.
    Load({3, 1, {Start(At(0, 0, {0})), At(1, 0, {1, 3}, true), Goal(At(2, 0, {2}))}});
    Step(40);
    Silence();
    Tap(1, 0);
    Step();
    EXPECT_EQ(NodeAt(1, 0).connections, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(Playing("RotatePipe"));
    EXPECT_EQ(logic->BoardState(), PipoloopGameLogic::NO_MOVE);
    EXPECT_FALSE(logic->LevelCompleted());
}

TEST_F(BoardTest, ASolvedLevelFliesItsLoosePipesOffAndShowsTheDialogAfterOneAndAHalfSeconds) {
    manager->SetCurrentPackNumber(0);
    manager->currentLevel = 0;
    Load({3, 2, {Start(At(0, 0, {0})), At(1, 0, {1, 3}), Goal(At(2, 0, {2})), At(0, 1, {0, 2}), At(2, 1, {1, 2})}});
    Step(40);
    Silence();
    Tap(1, 0);
    // The dialog's delay is counted from the step that completes the level: after 2 + 80 = 82
    // steps, 1.37 s, it is still hidden, and after 8 more, 90 steps or 1.5 s, it is shown.
    ASSERT_TRUE(StepUntil([this] { return logic->LevelCompleted(); }));
    EXPECT_FALSE(backButton.shown);
    EXPECT_TRUE(Playing("Goal"));
    EXPECT_EQ(engine().Settings().GetInt("PIPOLOOP_Alpha_pack_0_level-A2"), 1) << "the next level opens";

    for (auto [column, row] : {std::pair{0, 0}, {1, 0}, {2, 0}}) {
        auto* body = TileAt(column, row).GetComponent<platform::Rigidbody2D>();
        EXPECT_EQ(body->BodyType(), platform::RigidbodyType2D::Kinematic) << "joined tiles stay";
    }
    // The reference is used across the whole fall: the tile loses its Rigidbody2D by the end, but
    // the object stays and its position can still be read.
    platform::GameObject& loose = TileAt(0, 1);

    Step(2);  // the fly-off starts in the tiles' next update
    EXPECT_EQ(loose.GetComponent<platform::Rigidbody2D>()->BodyType(), platform::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(loose.GetComponent<platform::BoxCollider2D>()->isTrigger);
    Step(80);  // 1.4 s after the goal
    EXPECT_FALSE(popup->ActiveSelf());
    Step(8);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(Playing("PathCompleted"));

    Step(300);
    EXPECT_FLOAT_EQ(loose.GetTransform().Position().y, Tile::kFlyOffFloor) << "held at the floor";
    EXPECT_EQ(loose.GetComponent<platform::Rigidbody2D>(), nullptr);
    const Cells joined = Joined(*logic);
    // A turn here would move the start's only opening from 0 to 1 and cut the walk down to the
    // start alone.
    Tap(0, 0);
    Step(10);
    EXPECT_EQ(Joined(*logic), joined) << "a solved level takes no more taps";
}

TEST_F(BoardTest, TilesOffTheBoardAreSkippedAndALevelWithoutAPlayableStartIsRefused) {
    // Column 5 does not exist on a board two columns wide. Only that tile is dropped; the start
    // and the goal beside it still make a level that can be completed.
    Load({2, 1, {Start(At(0, 0, {0})), At(5, 0, {2}), Goal(At(1, 0, {2}))}});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'Tile 5,0 any' at column 5, row 0 lies outside the board"));
    EXPECT_TRUE(logic->Playable());
    logic->FinishMove();
    EXPECT_TRUE(logic->LevelCompleted());

    struct Case {
        const char* name;
        std::vector<TileLayout> tiles;
        const char* line;
    };
    const std::vector<Case> cases{
        {"no start", {At(0, 0, {0}), Goal(At(1, 0, {2}))}, "the level has no start tile"},
        {"a start without openings", {Start(At(0, 0, {})), Goal(At(1, 0, {2}))}, "has no openings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unload();
        Load({2, 1, c.tiles});
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.line));
        EXPECT_FALSE(logic->Playable());
        // Waiting out the pop-in makes sure that the tap is not ignored merely for coming too
        // early.
        Step(40);
        Tap(1, 0);
        Step(10);
        EXPECT_EQ(logic->BoardState(), PipoloopGameLogic::NO_MOVE);
        EXPECT_FALSE(logic->LevelCompleted()) << "no tap is taken";
    }
}

}  // namespace
}  // namespace games::pipoloop::testing
