#pragma once

#include <optional>
#include <string>

#include "host/GameId.h"

namespace host {

// The host's game-metadata message. Absent keys leave the zero values: linavo and no texts.
struct GameMetadata {
    GameId gameId = GameId::linavo;
    std::optional<std::string> loadPath;
    std::optional<std::string> appLanguage;

    bool operator==(const GameMetadata&) const = default;
};

}  // namespace host
