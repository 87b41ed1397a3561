/*
 * Reads a level list asset from JSON, keeping the array's order and failing as a whole when one
 * level is bad.
 */
#include "gamesframework/levels/LevelInfoList.h"

namespace gamesframework {

std::shared_ptr<platform::Asset> LevelInfoList::Read(const platform::Json& json, const std::function<std::string(const std::string&)>&) {
    const platform::Json levels = platform::Require<platform::Json>(json, "levels");
    if (!levels.is_array()) throw platform::JsonError("LevelInfoList: key 'levels' is not an array");
    // Left unnamed: the content system names it after its address.
    auto list = std::make_shared<LevelInfoList>();
    for (size_t i = 0; i < levels.size(); ++i) {
        try {
            list->levels.push_back(LevelInfo::FromJson(levels[i]));
        } catch (const platform::JsonError& error) {
            // Adds the zero-based position to the inner error, so the third entry is reported as
            // "level 2".
            throw platform::JsonError("LevelInfoList: level " + std::to_string(i) + ": " + error.what());
        }
    }
    return list;
}

}  // namespace gamesframework
