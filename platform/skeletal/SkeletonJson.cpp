/*
 * Checks and converts single JSON values for the skeleton readers. Callers pass an object through
 * Object first and then read its fields; the readers ending in Or return a fallback for a missing
 * key, but a key that is present with the wrong type still fails. Faults go through Fail, which
 * throws, so a returned value has passed its checks.
 */
#include "platform/skeletal/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/skeletal/SkeletonFormatError.h"

namespace platform {

void SkeletonJson::Fail(const std::string& where, const std::string& fault) { throw SkeletonFormatError(where + ": " + fault); }

// The list says which keys may appear, not which must: a misspelt optional key fails here instead
// of silently giving its fallback. The value itself is returned, so the call can wrap an access.
const Json& SkeletonJson::Object(const Json& value, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) Fail(where, "is not an object");
    for (const auto& [key, member] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(where, "has an unknown key '" + key + "'");
    }
    return value;
}

const Json& SkeletonJson::Array(const Json& object, std::string_view key, const std::string& where, bool required) {
    // Static because a reference to it is returned, which must outlive the call.
    static const Json kEmpty = Json::array();
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) Fail(where, "has no key '" + std::string(key) + "'");
        return kEmpty;
    }
    if (!found->is_array()) Fail(In(where, key), "is not an array");
    return *found;
}

std::string SkeletonJson::Name(const Json& object, std::string_view key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) Fail(where, "has no key '" + std::string(key) + "'");
    // The type is tested first, since get_ref throws the library's own error on anything but a
    // string.
    if (!found->is_string() || found->get_ref<const std::string&>().empty())
        Fail(In(where, key), "is not a name (a text that is not empty)");
    return found->get<std::string>();
}

std::string SkeletonJson::TextOr(const Json& object, std::string_view key, const std::string& where, std::string fallback) {
    const auto found = object.find(key);
    // An empty text is accepted when present, unlike in Name; a null is not a text and fails.
    if (found == object.end()) return fallback;
    if (!found->is_string()) Fail(In(where, key), "is not a text");
    return found->get<std::string>();
}

// A number written with a fraction, such as 2.0, is refused even when whole, and 3000000000 fails
// because it does not fit an int.
int SkeletonJson::IntOr(const Json& object, std::string_view key, const std::string& where, int fallback) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (found->is_number_integer()) {
        const auto value = found->get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) return static_cast<int>(value);
    } else if (found->is_number_unsigned() && found->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        return static_cast<int>(found->get<uint64_t>());
    }
    Fail(In(where, key), "is not a 32-bit integer");
}

float SkeletonJson::Number(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "is not a number");
    const double number = value.get<double>();
    // Tested as a double, before narrowing: 1e39 is a finite double but lies beyond a float, and
    // converting it first would be undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) Fail(where, "is beyond the range of a float");
    return static_cast<float>(number);
}

float SkeletonJson::NumberOr(const Json& object, std::string_view key, const std::string& where, float fallback) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : Number(*found, In(where, key));
}

glm::vec2 SkeletonJson::Pair(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) Fail(where, "is not a pair of numbers [x, y]");
    // Both numbers are reported under the place of the pair, so a fault does not say which of them
    // it is.
    return {Number(value[0], where), Number(value[1], where)};
}

glm::vec2 SkeletonJson::PairOr(const Json& object, std::string_view key, const std::string& where, glm::vec2 fallback) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : Pair(*found, In(where, key));
}

Color SkeletonJson::Tint(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4) Fail(where, "is not a colour [r, g, b, a]");
    Color tint;
    for (int channel = 0; channel < 4; ++channel) {
        tint[channel] = Number(value[static_cast<size_t>(channel)], where);
        // The bounds themselves are allowed; 1.5 or -0.1 in a channel, alpha included, fails
        // rather than being clamped.
        if (tint[channel] < 0.0f || tint[channel] > 1.0f) Fail(where, "has a channel outside 0..1");
    }
    return tint;
}

Color SkeletonJson::TintOr(const Json& object, std::string_view key, const std::string& where, Color fallback) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : Tint(*found, In(where, key));
}

}  // namespace platform
