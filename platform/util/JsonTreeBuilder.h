#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/util/Json.h"

namespace platform {

// Builds a tree from the parser's events as nlohmann's own reader does (a repeated key keeps its
// first place and takes the last value), but finds repeated keys through an index once an object
// grows, so reading n keys costs O(n), not the O(n²) of the ordered map's own insertion.
class JsonTreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // `text` is the whole input, for the line and column of a fault.
    explicit JsonTreeBuilder(std::string_view text) : text_(text) {}

    // "malformed JSON at line l, column c: <reason>" for the byte at that offset.
    static std::string FaultAt(std::string_view text, std::size_t offset, std::string_view reason);

    // The tree, or nothing with Error() when the parser reported a fault.
    std::optional<Json> Take();
    // After a fault too: the tree as far as it was read, without the outermost container's last
    // value when the fault cut it (an open container, or a key still waiting for its value).
    Json TakeFinishedPart();
    const std::string& Error() const { return error_; }
    // The byte where the parser reported its fault.
    std::size_t ErrorOffset() const { return errorOffset_; }

    // The parser's events.
    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& name);
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& fault);

private:
    // An open object or array; an object also remembers where its next value goes.
    struct OpenContainer {
        Json* container = nullptr;
        Json* slot = nullptr;
        std::unordered_map<std::string, std::size_t> keyIndex;  // built once the object is large
    };

    bool Put(Json value);
    bool Open(Json container);
    bool Close();
    Json* PlaceOf(Json value);
    Json* FindKey(OpenContainer& object, const std::string& name);

    std::string_view text_;
    Json root_;
    std::vector<OpenContainer> open_;
    std::string error_;
    bool failed_ = false;
    std::size_t errorOffset_ = 0;
    bool keyAwaitsValue_ = false;
};

}  // namespace platform
