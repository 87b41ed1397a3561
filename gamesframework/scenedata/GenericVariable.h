#pragma once

#include <string>
#include <utility>

#include "platform/assets/Asset.h"

namespace gamesframework {

// A value asset shared between components. Nothing resets it: it holds whatever was last written.
template <class T>
class GenericVariable : public platform::Asset {
public:
    explicit GenericVariable(std::string name = {}) : Asset(std::move(name)) {}

    const T& Value() const { return _value; }
    void UpdateValue(T newValue) { _value = std::move(newValue); }

    T _value{};
};

}  // namespace gamesframework
