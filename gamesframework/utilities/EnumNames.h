#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gamesframework {

// The names of an enumeration's values, which C++ does not keep at run time. Specialise it beside the
// enumeration, in namespace gamesframework:
//
//   template <> struct EnumNames<PuzzleType> {
//       static constexpr std::pair<PuzzleType, std::string_view> entries[] = {
//           {PuzzleType::Square, "Square"}, {PuzzleType::Round, "Round"}};
//   };
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    { std::size(EnumNames<T>::entries) } -> std::convertible_to<size_t>;
};

namespace enum_names_detail {

constexpr char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace enum_names_detail

// The value named `name` (names compared as ASCII, case-insensitively when asked); nullopt when none is.
template <NamedEnum T>
constexpr std::optional<T> FindEnumValue(std::string_view name, bool ignoreCase) {
    for (const auto& [value, valueName] : EnumNames<T>::entries) {
        if (ignoreCase ? enum_names_detail::EqualsIgnoringCase(valueName, name) : valueName == name) return value;
    }
    return std::nullopt;
}

// The name of a value; its number for a value without a name.
template <NamedEnum T>
std::string EnumName(T value) {
    for (const auto& [named, name] : EnumNames<T>::entries) {
        if (named == value) return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}

// The lowest value of the enumeration among its named values.
template <NamedEnum T>
constexpr T FirstEnumValue() {
    static_assert(std::size(EnumNames<T>::entries) > 0, "EnumNames needs at least one entry");
    return std::min_element(std::begin(EnumNames<T>::entries), std::end(EnumNames<T>::entries),
                            [](const auto& a, const auto& b) {
                                return static_cast<std::underlying_type_t<T>>(a.first) < static_cast<std::underlying_type_t<T>>(b.first);
                            })
        ->first;
}

}  // namespace gamesframework
