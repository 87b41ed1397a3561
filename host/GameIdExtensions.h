#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamesframework/sceneflow/AbstractGameHandler.h"
#include "host/GameId.h"

namespace host {

class GameIdExtensions {
public:
    // The enumerator name; std::invalid_argument "GameId: Game id {0} is invalid" for an undefined value.
    static std::string GameIdToString(GameId id);
    // The enumerator named by the text: an exact match first, then one ignoring case.
    static std::optional<GameId> GameIdFromName(std::string_view name);
    // A new handler of the game's class; the same invalid-argument error for an undefined value.
    static std::shared_ptr<gamesframework::AbstractGameHandler> CreateGameHandler(
        GameId gameId, std::shared_ptr<gamesframework::GameConfig> config, gamesframework::AbstractGameHandler::CloseCallback onCloseGame);
};

}  // namespace host
