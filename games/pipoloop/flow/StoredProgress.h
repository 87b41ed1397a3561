#pragma once

#include <string_view>

namespace games::pipoloop {

// The game's progress in the engine's stored settings. Every write is saved at once, beside the
// engine's own save at pause and shutdown, so a game killed right after a solved level keeps it.
namespace StoredProgress {

bool Has(std::string_view key);
int Get(std::string_view key, int fallback = 0);
void Store(std::string_view key, int value);

}  // namespace StoredProgress

}  // namespace games::pipoloop
