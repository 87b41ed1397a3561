#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

using Json = nlohmann::ordered_json;

// Malformed JSON text, or a value that is missing or of the wrong type.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deeper nesting is refused when parsing, so later recursive walks (dump, copy) cannot exhaust the stack.
inline constexpr int MaxJsonDepth = 256;

// Parses a whole JSON text, in time linear in its size; throws JsonError naming the line and column
// of the first fault. A repeated key keeps its first place and takes its last value.
Json ParseJson(std::string_view text);

// Like ParseJson, but returns nothing on a fault and puts the message in *error when given.
std::optional<Json> TryParseJson(std::string_view text, std::string* error = nullptr);

// For damaged files: the first JSON value of the text as far as it reads before the first fault
// (what follows a whole value is not read), without the outermost container's last value when the
// fault cuts it, so a cut member is left out whole. Null when not even the start of a value reads.
Json ReadJsonUpToFault(std::string_view text);

// Compact when indent < 0, else indented by that many spaces, as nlohmann lays it out; floats are written
// in their shortest round-trip form. Invalid UTF-8 in strings is written as U+FFFD instead of failing.
std::string DumpJson(const Json& value, int indent = -1);

// A float stored so that it is written in its shortest form ("0.1") and reads back to the same float.
// Throws JsonError for NaN and the infinities, which JSON cannot hold.
Json JsonFloat(float value);

// Any JSON number as a float (rounded to nearest); throws JsonError for a non-number or one beyond float range.
float ReadFloat(const Json& value);

namespace json_detail {

// Each converts the value found under `key` or throws JsonError "key 'x' is not a <type>".
bool Convert(const Json& value, std::string_view key, std::type_identity<bool>);
int Convert(const Json& value, std::string_view key, std::type_identity<int>);
float Convert(const Json& value, std::string_view key, std::type_identity<float>);
double Convert(const Json& value, std::string_view key, std::type_identity<double>);
std::string Convert(const Json& value, std::string_view key, std::type_identity<std::string>);
Json Convert(const Json& value, std::string_view key, std::type_identity<Json>);

// The value under key, or null when absent; throws JsonError when `object` is not an object.
const Json* Find(const Json& object, std::string_view key);

[[noreturn]] void ThrowMissing(std::string_view key);

}  // namespace json_detail

// Field readers for data assets. T is bool, int, float, double, std::string or Json (any value).
template <class T>
T Require(const Json& object, std::string_view key) {
    const Json* value = json_detail::Find(object, key);
    if (value == nullptr) json_detail::ThrowMissing(key);
    return json_detail::Convert(*value, key, std::type_identity<T>{});
}

// The fallback only when the key is absent: a present value of the wrong type still throws JsonError.
template <class T>
T ValueOr(const Json& object, std::string_view key, T fallback) {
    const Json* value = json_detail::Find(object, key);
    if (value == nullptr) return fallback;
    return json_detail::Convert(*value, key, std::type_identity<T>{});
}

}  // namespace platform
