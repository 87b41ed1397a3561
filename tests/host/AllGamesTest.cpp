/*
 * Checks the table returned by AllGames() against a hand-kept list of GameId enumerators, so that
 * ids, names and handler factories stay in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "host/AllGames.h"
#include "host/GameId.h"

namespace host {
namespace {

using gamesframework::GameDescriptor;

struct Enumerator {
    GameId id;
    std::string_view spelling;
};

// An enumerator's spelling is its game's wire name.
#define GAME_ID(name) \
    Enumerator { GameId::name, #name }
// A new enumerator has to be added here by hand, since the language offers no way to loop over an
// enum.
constexpr Enumerator kEnumerators[] = {GAME_ID(linavo), GAME_ID(voxel),    GAME_ID(coloring_book), GAME_ID(pet),  GAME_ID(memory),
                                       GAME_ID(puzzle), GAME_ID(giftaroo), GAME_ID(pipoloop),      GAME_ID(piano)};
#undef GAME_ID

TEST(AllGamesTest, ListsEveryGameIdOnceUnderItsEnumeratorsSpelling) {
    const auto games = AllGames();
    // Equal sizes together with exactly one match for each listed id leave no room for an extra or
    // doubled entry.
    EXPECT_EQ(games.size(), std::size(kEnumerators));
    for (const Enumerator& enumerator : kEnumerators) {
        const auto matches = [&](const GameDescriptor& game) { return game.id == static_cast<int32_t>(enumerator.id); };
        // This has to be an ASSERT, because the next line dereferences the found entry.
        ASSERT_EQ(std::count_if(games.begin(), games.end(), matches), 1) << enumerator.spelling;
        EXPECT_EQ(std::find_if(games.begin(), games.end(), matches)->name, enumerator.spelling);
    }
}

// A name that matches no game exactly is matched ignoring case, which must not find two games.
TEST(AllGamesTest, EveryGameHasAHandlerFactoryAndANameNoOtherSharesIgnoringCase) {
    std::set<std::string> lowered;
    for (const GameDescriptor& game : AllGames()) {
        EXPECT_NE(game.createHandler, nullptr) << game.name;
        std::string name(game.name);
        // The parameter is unsigned because std::tolower has undefined behaviour for negative char
        // values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(lowered.insert(name).second) << game.name << " twice";
    }
}

}  // namespace
}  // namespace host
