/*
 * Parses the host's JSON message into a metadata record and publishes it to subscribers. Parse
 * checks the size, then the JSON syntax, then the shape, and reads the three known keys; other
 * keys are ignored. Each misfit throws a GameMetadataError with a text meant for the log. Whether
 * a numeric id belongs to a game is not decided here but when the game is launched.
 */
#include "host/GameMetadataLoader.h"

#include <charconv>
#include <limits>

#include "host/GameIdExtensions.h"
#include "platform/util/Json.h"
#include "platform/util/LogQuote.h"

namespace host {
namespace {

using platform::Json;
using platform::LogQuote;

// A number, as a JSON number or as digits in the text, is taken as the value itself, defined or not.
std::optional<GameId> GameIdFromDigits(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [rest, problem] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "3" gives 3 and "-1" gives -1, but "3x", " 3", "+3", an
    // empty text and numbers beyond 32 bits are refused.
    if (problem != std::errc() || rest != end) return std::nullopt;
    return static_cast<GameId>(value);
}

GameId ReadGameId(const Json& value) {
    // Large unsigned values are tested before the signed read below, which would wrap them:
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        throw GameMetadataError("\"game_id\" " + platform::DumpJson(value) + " is out of range");
    }
    // Numbers with a fraction part, even 3.0, are not integers to the JSON library and end in the
    // "must be a game name" error.
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            throw GameMetadataError("\"game_id\" " + platform::DumpJson(value) + " is out of range");
        }
        return static_cast<GameId>(number);
    }
    if (!value.is_string())
        throw GameMetadataError("\"game_id\" must be a game name, not " + platform::LogExcerpt(platform::DumpJson(value)));
    const std::string& text = value.get_ref<const std::string&>();
    // Names go before digits, so a game whose name consisted of digits would still be found by
    // name.
    if (auto id = GameIdExtensions::GameIdFromName(text)) return *id;
    if (auto id = GameIdFromDigits(text)) return *id;
    throw GameMetadataError("\"game_id\" " + LogQuote(text) + " names no game");
}

std::optional<std::string> ReadText(const Json& object, const char* key) {
    // An absent key and an explicit null mean the same. An empty text is different: it is returned
    // as a present value.
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    const Json& value = object.at(key);
    if (!value.is_string())
        throw GameMetadataError(std::string("\"") + key + "\" must be a text, not " + platform::LogExcerpt(platform::DumpJson(value)));
    const std::string& text = value.get_ref<const std::string&>();
    // The host receives texts as C strings, which end at a NUL.
    if (text.find('\0') != std::string::npos) {
        throw GameMetadataError(std::string("\"") + key + "\" " + LogQuote(text) + " holds a NUL character");
    }
    return text;
}

}  // namespace

std::optional<GameMetadata> GameMetadataLoader::Parse(const std::string& json) {
    if (json.size() > kMaxMessageBytes) {
        throw GameMetadataError("the game metadata is " + std::to_string(json.size()) + " bytes, more than the " +
                                std::to_string(kMaxMessageBytes) + " a message may hold");
    }
    std::string error;
    const std::optional<Json> parsed = platform::TryParseJson(json, &error);
    if (!parsed) throw GameMetadataError("the game metadata is not JSON: " + error);
    // The JSON text null is a valid message without content, unlike an empty or broken text, which
    // throws above.
    if (parsed->is_null()) return std::nullopt;
    if (!parsed->is_object()) throw GameMetadataError("the game metadata must be a JSON object");

    // The namespace is needed because inside this class the plain name means the GameMetadata
    // method.
    host::GameMetadata metadata;
    if (parsed->contains("game_id") && !parsed->at("game_id").is_null()) metadata.gameId = ReadGameId(parsed->at("game_id"));
    metadata.loadPath = ReadText(*parsed, "load_path");
    metadata.appLanguage = ReadText(*parsed, "app_language");
    return metadata;
}

// Parse finishes before the property is touched, so when it throws, the previous value stays and
// no subscriber is called.
void GameMetadataLoader::LoadFromJson(const std::string& json) { metadata_.SetValueAndForceNotify(Parse(json)); }

}  // namespace host
