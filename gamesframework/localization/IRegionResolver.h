#pragma once

#include <string>

namespace gamesframework {

// Gives a region code.
class IRegionResolver {
public:
    virtual ~IRegionResolver() = default;
    virtual std::string Resolve() = 0;
};

}  // namespace gamesframework
