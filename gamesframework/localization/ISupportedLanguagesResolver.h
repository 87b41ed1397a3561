#pragma once

#include <string>

namespace gamesframework {

// Maps the current language to one the implementer supports.
class ISupportedLanguagesResolver {
public:
    virtual ~ISupportedLanguagesResolver() = default;
    virtual std::string FilterSupportedLanguage(const std::string& currentLanguage) = 0;
};

}  // namespace gamesframework
