#pragma once

#include <stdexcept>

namespace gamesframework {

// A region name or number outside the Region table.
class RegionNotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gamesframework
