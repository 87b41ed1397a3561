#pragma once

#include <span>

#include "gamesframework/sceneflow/GameDescriptor.h"

namespace host {

// Every game the host can launch, once each. A new game adds its line here and its GameId value.
std::span<const gamesframework::GameDescriptor> AllGames();

}  // namespace host
