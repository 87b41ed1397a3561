#pragma once

#include <string>
#include <vector>

#include "bundles/ResourceAsset.h"

namespace gamesframework {

// One object of a pack: a name, its tags and its view asset.
struct PackObject {
    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Tags() const { return _tags; }
    const bundles::ResourceAsset& View() const { return _view; }

    std::string _name;
    std::vector<std::string> _tags;
    bundles::ResourceAsset _view;
};

}  // namespace gamesframework
