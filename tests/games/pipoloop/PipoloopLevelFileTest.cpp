/*
 * Checks the reading of level files, first with small texts written in place and then with the
 * shipped levels. The texts show what a good level keeps, which faults cost only a tile and which
 * refuse the whole level, each fault with its one log line. The shipped levels go further: the
 * parsed layout is given to the solver, then put on a board, and the solver's turns are applied to
 * the nodes. The game logic then judges the result, so the solver and the game's rules check each
 * other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PipoloopSolver.h"
#include "PipoloopTestSupport.h"
#include "games/pipoloop/flow/PipoloopPacks.h"
#include "games/pipoloop/levels/LevelFile.h"

namespace games::pipoloop::testing {
namespace {

// Returns the file's whole text. A file that cannot be opened raises no error here and gives empty
// text, so the caller has to check what the parser makes of it.
std::string ReadLevel(const std::string& scene) {
    std::ifstream file(std::filesystem::path(PIPOLOOP_LEVELS_DIR) / (scene + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LevelFileTest : public platform::testing::EngineTest {};

TEST_F(LevelFileTest, ATileOnTheBoardKeepsItsOpeningsInTheFilesOrder) {
    // Drops what the engine logged while starting, so that the entries examined at the end come
    // from the parse alone.
    log.Clear();
    const auto level = LevelFile::Parse(R"({"columns": 3, "rows": 2, "start": [0, 0], "goals": [[2, 1]],
        "tiles": [{"type": "end", "column": 0, "row": 0, "rotation": 0, "openings": [0], "fixed": true},
                  {"type": "tee", "column": 1, "row": 0, "rotation": 1, "openings": [3, 1, 2]},
                  {"type": "end", "column": 2, "row": 1, "rotation": 2, "openings": [2]}]})",
                                        "good");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->columns, 3);
    EXPECT_EQ(level->rows, 2);
    // An ASSERT, as the lines below index the tiles and must not run with fewer than three.
    ASSERT_EQ(level->tiles.size(), 3u);
    EXPECT_TRUE(level->tiles[0].isStartNode && level->tiles[0].isFixed);
    // The tee's openings are listed unsorted on purpose: a parser that sorted them would give 1,
    // 2, 3. Order matters to the solver, for one, which lets a start tile use its first opening
    // only.
    EXPECT_EQ(level->tiles[1].openings, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_TRUE(level->tiles[2].isGoalNode);
    // A good level logs nothing; any entry fails the test and shows its own text.
    for (const platform::LogEntry& line : log.Entries()) ADD_FAILURE() << line.text;
}

TEST_F(LevelFileTest, FaultyTilesAreSkippedByNameAndUnplayableLevelsRefused) {
    // A valid start tile shared by the cases below, so that each text holds a single fault and
    // logs a single line.
    const std::string start = R"({"type": "end", "column": 0, "row": 0, "openings": [0]})";
    struct Case {
        std::string text;
        // True when Parse returns no level at all; false when it returns one without the faulty
        // part.
        bool refused;
        const char* line;  // a part of the one log line
    };
    // Faults in the text, the grid or the start tile refuse the level; faults in another tile or a
    // goal do not. Limits are tried one step beyond: 65 rows against 64, column 2 on a board whose
    // columns are 0 and 1, rotation 4 against 3.
    const std::vector<Case> cases{
        {"not json", true, "is refused: it is not JSON"},
        {"[1, 2]", true, "is not a JSON object"},
        {R"({"columns": 0, "rows": 2, "tiles": [], "start": [0, 0]})", true, "the grid 0 x 2 is not within 1..64"},
        {R"({"columns": 2, "rows": 65, "tiles": [], "start": [0, 0]})", true, "the grid 2 x 65"},
        {R"({"columns": "2", "rows": 1, "tiles": [], "start": [0, 0]})", true, "columns"},
        {R"({"columns": 2, "rows": 1, "tiles": [], "start": [0, 0]})", true, "no tile stands on the start cell"},
        {R"({"columns": 2, "rows": 1, "tiles": [{"type": "block", "column": 0, "row": 0}], "start": [0, 0]})", true,
         "the start tile has no openings"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start +
             R"(, {"type": "end", "column": 2, "row": 0, "openings": [0]}], "start": [0, 0]})",
         false, "the tile 1 (end at column 2, row 0) lies outside the board; skipped"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start +
             R"(, {"type": "end", "column": 0, "row": -1, "openings": [0]}], "start": [0, 0]})",
         false, "(end at column 0, row -1) lies outside the board"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start + "," + start + R"(], "start": [0, 0]})", false, "on a cell that is taken"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start + R"(, {"type": "elbow", "column": 1, "row": 0}], "start": [0, 0]})", false,
         "has an unknown type"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start +
             R"(, {"type": "corner", "column": 1, "row": 0, "rotation": 1, "openings": [0, 1]}], "start": [0, 0]})",
         false, "openings that disagree with its rotation"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start +
             R"(, {"type": "corner", "column": 1, "row": 0, "rotation": 4, "openings": [0, 1]}], "start": [0, 0]})",
         false, "a rotation outside 0..3"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start +
             R"(, {"type": "straight", "column": 1, "row": 0, "openings": [0, 0]}], "start": [0, 0]})",
         false, "disagree with its rotation"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start + R"(, 7], "start": [0, 0]})", false, "the tile 1 is not an object"},
        {R"({"columns": 2, "rows": 1, "tiles": [)" + start + R"(], "start": [0, 0], "goals": [[1, 0]]})", false,
         "the goal [1,0] is not on a tile other than the start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        const auto level = LevelFile::Parse(c.text, "PipoloopTest");
        EXPECT_EQ(!level, c.refused);
        const std::vector<platform::LogEntry> lines = log.Entries();
        // Stops the test if the count is off, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("PipoloopTest"), std::string::npos);
        EXPECT_NE(lines[0].text.find(c.line), std::string::npos) << lines[0].text;
        // What remains is one tile on the start cell: the second tile was dropped, or, in the goal
        // case, there was none.
        if (level) {
            EXPECT_EQ(level->tiles.size(), 1u);
        }
    }
}

// Every shipped level reads cleanly, is not solved as laid out, and the turns the search finds solve
// it under the game's own rules.
TEST_F(BoardTest, EveryShippedLevelIsSolvable) {
    for (int pack = 0; pack < static_cast<int>(PipoloopPacks::kPacks.size()); ++pack) {
        for (int index = 0; index < PipoloopPacks::kLevelsPerPack; ++index) {
            const std::string scene = PipoloopPacks::LevelScene(pack, index);
            SCOPED_TRACE(scene);
            log.Clear();
            const auto level = LevelFile::Parse(ReadLevel(scene), scene);
            ASSERT_TRUE(level);
            EXPECT_TRUE(log.Entries().empty()) << "no tile of a shipped level is skipped";
            // The solver keeps only a reference to the layout, which outlives this statement; the
            // turns come back by value, one number per tile in the order of level->tiles.
            const auto turns = PipoloopSolver(*level).Solve();
            ASSERT_TRUE(turns) << "the search finds no solution";

            // Load creates its objects under fixed names, so the previous level goes first. On the
            // first round there is nothing to remove.
            Unload();
            // Finishing a move with no tile turned makes the rules judge the board as laid out.
            Load(*level).FinishMove();
            EXPECT_FALSE(logic->LevelCompleted()) << "solved before a tap";
            for (size_t tile = 0; tile < level->tiles.size(); ++tile) {
                // Turns and nodes are matched by cell, as the solver's list follows the file's
                // tile order. A value of 3 means three calls of Rotate, and 0 leaves the tile
                // alone.
                Node& node = NodeAt(level->tiles[tile].cell.column, level->tiles[tile].cell.row);
                for (int turn = 0; turn < (*turns)[tile]; ++turn) node.Rotate();
            }
            // Judged once after all the turns, so a board that is joined only halfway through does
            // not count.
            logic->FinishMove();
            EXPECT_TRUE(logic->LevelCompleted());
        }
    }
}

}  // namespace
}  // namespace games::pipoloop::testing
