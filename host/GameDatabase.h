#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamesframework/sceneflow/GameConfig.h"

namespace host {

// A catalogue of game configs by game-id text, for editing tools; nothing at run time reads it.
// Stored as two parallel lists that are converted to and from the dictionary around every store and load.
class GameDatabase {
public:
    using Entry = std::pair<std::string, std::shared_ptr<gamesframework::GameConfig>>;

    // The dictionary in insertion order; a null config stands for "no value".
    std::vector<Entry>& Games() { return games_; }

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // The stored form: entry i of one list belongs to entry i of the other; absent lists and keys are possible.
    std::optional<std::vector<std::shared_ptr<gamesframework::GameConfig>>> games;
    std::optional<std::vector<std::optional<std::string>>> gameIds;

private:
    bool Contains(const std::string& key) const;
    void Set(const std::string& key, std::shared_ptr<gamesframework::GameConfig> config);

    std::vector<Entry> games_;
};

}  // namespace host
