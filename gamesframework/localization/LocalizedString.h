/*
 * Pairs a key with a value as two plain strings.
 */
#pragma once

#include <string>

namespace gamesframework {

struct LocalizedString {
    std::string Key;
    std::string Value;
};

}  // namespace gamesframework
