#pragma once

#include <string>
#include <vector>

#include "gamesframework/scenedata/PackObject.h"
#include "platform/assets/Asset.h"

namespace gamesframework {

// A pack: a named list of tagged objects, each with a view asset.
class PackConfiguration : public platform::Asset {
public:
    explicit PackConfiguration(std::string name = {}) : Asset(std::move(name)) {}

    // The pack's name; the asset's own name stays reachable as Object::Name.
    const std::string& Name() const { return _name; }
    const std::vector<std::string>& AdditionalTags() const { return _additionalTags; }
    const std::vector<PackObject>& Objects() const { return _objects; }

    std::string _name;
    std::vector<std::string> _additionalTags;
    std::vector<PackObject> _objects;
};

}  // namespace gamesframework
