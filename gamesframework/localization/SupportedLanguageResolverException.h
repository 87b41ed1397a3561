#pragma once

#include <stdexcept>

namespace gamesframework {

// A supported-language look-up while no resolver is registered with the location provider.
class SupportedLanguageResolverException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gamesframework
