#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gamesframework {

// Base of named constants: a value and a name. Two constants are equal when their values are.
class TypeSafeEnum {
public:
    constexpr TypeSafeEnum(int32_t value, std::string_view name) : _value(value), _name(name) {}

    constexpr int32_t Value() const { return _value; }
    constexpr int32_t ToInt() const { return _value; }
    std::string ToString() const { return std::string(_name); }

    friend constexpr bool operator==(const TypeSafeEnum& a, const TypeSafeEnum& b) { return a._value == b._value; }

protected:
    // The element named exactly `name` (case-sensitive), or null. Each derived type passes its one
    // table; the name index over it is built on the first call.
    template <class T>
    static const T* FindByName(std::span<const T> elements, std::string_view name) {
        static const std::unordered_map<std::string_view, const T*> byName = [elements] {
            std::unordered_map<std::string_view, const T*> index;
            for (const T& element : elements) index.emplace(element._name, &element);
            return index;
        }();
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

private:
    int32_t _value;
    std::string_view _name;
};

}  // namespace gamesframework
