#pragma once

#include <string>

namespace gamesframework {

struct Locale {
    std::string Code;  // the locale's identifier code, e.g. "pt-BR"
    std::string Name;
};

}  // namespace gamesframework
