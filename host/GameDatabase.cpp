/*
 * Converts a dictionary of game configs to two parallel lists for storage and back. Storing takes
 * the key from the config's own game id, not from the dictionary entry. Loading rebuilds the
 * dictionary from nothing and keeps its keys unique by moving null, keyless and repeated entries
 * to placeholder keys.
 */
#include "host/GameDatabase.h"

#include <algorithm>

#include "platform/util/EngineLog.h"

namespace host {

void GameDatabase::OnBeforeSerialize() {
    games.emplace();
    gameIds.emplace();
    int unnamed = 0;
    for (const auto& [key, config] : games_) {
        games->push_back(config);
        // A config without a game id is a C# null here: an empty text.
        gameIds->push_back(config && !config->gameId.empty() ? config->gameId : "null" + std::to_string(unnamed++));
    }
}

void GameDatabase::OnAfterDeserialize() {
    games_.clear();
    if (!games || !gameIds) return;
    // Games {A, null, B} with ids {pet, null0, pet} load as pet with A, then null1 and null2
    // without a config. Placeholders count list positions here, but only unnamed entries when
    // storing.
    for (size_t i = 0; i < games->size(); ++i) {
        const std::string placeholder = "null" + std::to_string(i);
        const auto& config = (*games)[i];
        if (!config) {
            Set(placeholder, nullptr);
            continue;
        }
        // The bounds test comes first because the id list may be shorter than the game list; the
        // next line dereferences the id only when this holds.
        const bool hasKey = i < gameIds->size() && (*gameIds)[i].has_value();
        if (!hasKey || Contains(*(*gameIds)[i])) {
            platform::EngineLog::Warning("[GameDatabase] Repeated GameConfig has been set to null");
            Set(placeholder, nullptr);
            continue;
        }
        games_.emplace_back(*(*gameIds)[i], config);
    }
}

bool GameDatabase::Contains(const std::string& key) const {
    return std::any_of(games_.begin(), games_.end(), [&](const Entry& entry) { return entry.first == key; });
}

void GameDatabase::Set(const std::string& key, std::shared_ptr<gamesframework::GameConfig> config) {
    for (Entry& entry : games_) {
        if (entry.first == key) {
            entry.second = std::move(config);
            return;
        }
    }
    games_.emplace_back(key, std::move(config));
}

}  // namespace host
