#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/util/Json.h"

namespace platform {

// Field readers for the skeleton format. Each throws SkeletonFormatError as "<where>: <fault>".
class SkeletonJson {
public:
    [[noreturn]] static void Fail(const std::string& where, const std::string& fault);

    // The value must be an object holding no keys but the allowed ones.
    static const Json& Object(const Json& value, const std::string& where, std::initializer_list<std::string_view> allowed);
    // The array under key; an empty one when absent and not required.
    static const Json& Array(const Json& object, std::string_view key, const std::string& where, bool required);
    // A text that is not empty.
    static std::string Name(const Json& object, std::string_view key, const std::string& where);
    static std::string TextOr(const Json& object, std::string_view key, const std::string& where, std::string fallback);
    static int IntOr(const Json& object, std::string_view key, const std::string& where, int fallback);
    static float NumberOr(const Json& object, std::string_view key, const std::string& where, float fallback);
    static glm::vec2 PairOr(const Json& object, std::string_view key, const std::string& where, glm::vec2 fallback);
    // [r, g, b, a], each 0..1.
    static Color TintOr(const Json& object, std::string_view key, const std::string& where, Color fallback);

    static float Number(const Json& value, const std::string& where);
    static glm::vec2 Pair(const Json& value, const std::string& where);
    static Color Tint(const Json& value, const std::string& where);

    // The index of the item named `name` (bones, slots, events: anything with a `name`); -1 for none.
    template <class T>
    static int IndexByName(const std::vector<T>& items, std::string_view name) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

    // "where, key 'name'" for a fault inside a field.
    static std::string In(const std::string& where, std::string_view key) { return where + ", key '" + std::string(key) + "'"; }
};

}  // namespace platform
