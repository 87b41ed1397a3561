#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace gamesframework {

// The list of tag strings a TBTag may take.
class TBTagManager : public platform::Asset {
public:
    explicit TBTagManager(std::string name = "TagManager") : Asset(std::move(name)) {}

    // Exact comparison.
    bool Contains(std::string_view tag) const;

    std::vector<std::string> tags;
};

}  // namespace gamesframework
