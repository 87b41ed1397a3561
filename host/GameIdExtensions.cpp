/*
 * Translates between game ids, their names and their handlers by searching the descriptor table,
 * so a game needs no switch case here. Undefined ids throw, while unknown names give an empty
 * result that the caller must handle.
 */
#include "host/GameIdExtensions.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/AllGames.h"
#include "platform/util/StringFormat.h"

namespace host {
namespace {

using gamesframework::AbstractGameHandler;
using gamesframework::GameConfig;
using gamesframework::GameDescriptor;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The form of std::equal with both ends also compares lengths, so a prefix does not match. The
    // casts matter because std::tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The reference points into the static table and so stays valid after the call.
const GameDescriptor& DescriptorOf(GameId id) {
    const auto value = static_cast<int32_t>(id);
    for (const GameDescriptor& game : AllGames()) {
        if (game.id == value) return game;
    }
    throw std::invalid_argument(platform::Format("GameId: Game id {0} is invalid", value));
}

}  // namespace

std::string GameIdExtensions::GameIdToString(GameId id) { return std::string(DescriptorOf(id).name); }

std::optional<GameId> GameIdExtensions::GameIdFromName(std::string_view name) {
    for (const GameDescriptor& game : AllGames()) {
        if (game.name == name) return static_cast<GameId>(game.id);
    }
    // A separate second pass, so that a loose match early in the table cannot win over an exact
    // match further down.
    for (const GameDescriptor& game : AllGames()) {
        if (EqualsIgnoringCase(game.name, name)) return static_cast<GameId>(game.id);
    }
    return std::nullopt;
}

std::shared_ptr<AbstractGameHandler> GameIdExtensions::CreateGameHandler(GameId gameId, std::shared_ptr<GameConfig> config,
                                                                         AbstractGameHandler::CloseCallback onCloseGame) {
    return DescriptorOf(gameId).createHandler(std::move(config), std::move(onCloseGame));
}

}  // namespace host
