#pragma once

#include <string>

namespace gamesframework {

// Gives a language code.
class ILanguageResolver {
public:
    virtual ~ILanguageResolver() = default;
    virtual std::string Resolve() = 0;
};

}  // namespace gamesframework
