#include "platform/util/Json.h"

#include "platform/util/JsonTreeBuilder.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

[[noreturn]] void ThrowWrongType(std::string_view key, std::string_view type) {
    throw JsonError("key " + Quoted(key) + " is not " + std::string(type));
}

// The smallest magnitude that rounds past FLT_MAX to infinity: FLT_MAX plus half its last-place unit.
constexpr double FloatOverflowLimit = static_cast<double>(FLT_MAX) + 0x1p103;

// Shortest text that reads back to the same double, kept a JSON float ("2.0", not "2").
// nlohmann's own writer is not always shortest ("1.3053000000000001e-41").
void WriteFloat(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void WriteScalar(const Json& value, std::string& out) {
    if (value.is_number_float()) {
        WriteFloat(value.get<double>(), out);
        return;
    }
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The layout of nlohmann's dump: compact when indent < 0, else one member per line.
void Write(const Json& value, int indent, int depth, std::string& out) {
    const bool isObject = value.is_object();
    if (!isObject && !value.is_array()) {
        WriteScalar(value, out);
        return;
    }
    out += isObject ? '{' : '[';
    const auto newLine = [&](int level) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<size_t>(level) * static_cast<size_t>(indent), ' ');
    };
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin()) out += ',';
        newLine(depth + 1);
        if (isObject) {
            WriteScalar(Json(it.key()), out);
            out += indent < 0 ? ":" : ": ";
        }
        Write(*it, indent, depth + 1, out);
    }
    if (!value.empty()) newLine(depth);
    out += isObject ? '}' : ']';
}

std::optional<Json> ReadWholeJson(std::string_view text, std::string* error) {
    // nlohmann's reader takes a NUL byte for the end of the text: a fault before it comes first.
    const size_t nul = text.find('\0');
    JsonTreeBuilder builder(text);
    Json::sax_parse(text.begin(), text.begin() + std::min(nul, text.size()), &builder, nlohmann::detail::input_format_t::json, true);
    std::optional<Json> tree = builder.Take();
    // A fault found only at the NUL (the text read as ending there) is the NUL's.
    const bool faultBeforeNul = !tree && builder.ErrorOffset() < nul;
    if (nul != std::string_view::npos && !faultBeforeNul) {
        if (error != nullptr) *error = JsonTreeBuilder::FaultAt(text, nul, "a NUL byte is not JSON");
        return std::nullopt;
    }
    if (!tree && error != nullptr) *error = builder.Error();
    return tree;
}

}  // namespace

Json ParseJson(std::string_view text) {
    std::string error;
    std::optional<Json> tree = ReadWholeJson(text, &error);
    if (!tree) throw JsonError(error);
    return std::move(*tree);
}

std::optional<Json> TryParseJson(std::string_view text, std::string* error) { return ReadWholeJson(text, error); }

Json ReadJsonUpToFault(std::string_view text) {
    JsonTreeBuilder builder(text);
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, false);
    return builder.TakeFinishedPart();
}

std::string DumpJson(const Json& value, int indent) {
    std::string out;
    Write(value, indent, 0, out);
    return out;
}

Json JsonFloat(float value) {
    if (!std::isfinite(value)) throw JsonError("JsonFloat: " + std::to_string(value) + " cannot be written to JSON");
    // Store the double nearest to the float's shortest text, so that DumpJson writes that text.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double stored = 0.0;
    std::from_chars(buffer, written.ptr, stored);
    // Very rarely that double sits exactly on the midpoint to the next float and would read back as it;
    // one step toward the float keeps the round trip exact at the cost of a longer text.
    if (static_cast<float>(stored) != value) stored = std::nextafter(stored, static_cast<double>(value));
    return Json(stored);
}

float ReadFloat(const Json& value) {
    if (!value.is_number()) throw JsonError("expected a number, got " + std::string(value.type_name()));
    const double number = value.get<double>();
    if (std::fabs(number) >= FloatOverflowLimit) {
        throw JsonError("number " + DumpJson(value) + " is beyond the range of a float");
    }
    return static_cast<float>(std::clamp(number, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

namespace json_detail {

bool Convert(const Json& value, std::string_view key, std::type_identity<bool>) {
    if (!value.is_boolean()) ThrowWrongType(key, "a bool");
    return value.get<bool>();
}

int Convert(const Json& value, std::string_view key, std::type_identity<int>) {
    if (value.is_number_integer()) {
        const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                                     : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                           value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) return value.get<int>();
    }
    ThrowWrongType(key, "an int");
}

float Convert(const Json& value, std::string_view key, std::type_identity<float>) {
    if (!value.is_number()) ThrowWrongType(key, "a float");
    try {
        return ReadFloat(value);
    } catch (const JsonError&) {
        ThrowWrongType(key, "a float (out of range)");
    }
}

double Convert(const Json& value, std::string_view key, std::type_identity<double>) {
    if (!value.is_number()) ThrowWrongType(key, "a double");
    return value.get<double>();
}

std::string Convert(const Json& value, std::string_view key, std::type_identity<std::string>) {
    if (!value.is_string()) ThrowWrongType(key, "a string");
    return value.get<std::string>();
}

Json Convert(const Json& value, std::string_view, std::type_identity<Json>) { return value; }

const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        throw JsonError("cannot read key " + Quoted(key) + ": expected an object, got " + std::string(object.type_name()));
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

void ThrowMissing(std::string_view key) { throw JsonError("missing key " + Quoted(key)); }

}  // namespace json_detail

}  // namespace platform
