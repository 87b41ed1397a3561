#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/levels/LevelInfo.h"
#include "platform/assets/Asset.h"
#include "platform/util/Json.h"

namespace gamesframework {

// The ordered levels of a level-select grid (a data asset); the list order is the buttons' order.
class LevelInfoList : public platform::Asset {
public:
    // The content's data type of level lists.
    static constexpr const char* kDataType = "LevelInfoList";

    explicit LevelInfoList(std::string name = {}) : platform::Asset(std::move(name)) {}

    std::vector<LevelInfo> levels;

    const std::vector<LevelInfo>& Levels() const { return levels; }

    // The content system's reader of kDataType: {"levels": [<LevelInfo>, ...]}. Throws
    // platform::JsonError naming the level and the field that is missing or wrong.
    static std::shared_ptr<platform::Asset> Read(const platform::Json& json,
                                                 const std::function<std::string(const std::string&)>& bundleFile);
};

}  // namespace gamesframework
