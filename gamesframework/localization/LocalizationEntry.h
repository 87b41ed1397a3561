#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gamesframework {

// One key with one text per supported language, in the order of the data's language list.
class LocalizationEntry {
public:
    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    const std::vector<std::string>& Value() const { return _value; }
    void SetValue(std::vector<std::string> value) { _value = std::move(value); }

    std::string _key;
    std::vector<std::string> _value;
};

}  // namespace gamesframework
