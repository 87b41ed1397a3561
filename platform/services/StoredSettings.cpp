/*
 * Holds typed settings in a sorted map in memory and moves them to and from a JSON file.
 * Construction loads the file, repairing and skipping what it must; the typed setters all go
 * through Set, which checks the text and marks real changes; Save turns the whole map into text
 * and replaces the file. Two flags steer Save: dirty_ says that memory differs from the file,
 * damaged_ that the file held something the map does not. Loading sets only damaged_, so a damaged
 * file stays untouched until a setting changes.
 */
#include "platform/services/StoredSettings.h"

#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"
#include "platform/util/LogQuote.h"
#include "platform/util/Utf8.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// These words are part of the file format: after renaming one, entries in existing files would
// count as ill-formed and be skipped.
constexpr const char* TypeInt = "int";
constexpr const char* TypeFloat = "float";
constexpr const char* TypeString = "string";

// Yields a value only when it fits 32 bits, so an entry of 3000000000 is refused, not wrapped.
std::optional<int32_t> ReadStoredInt(const Json& value) {
    // Unsigned numbers go first because is_number_integer is true for them as well, and a value
    // above the int64_t range, such as 18446744073709551615, would turn into -1 when read as
    // signed.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    // A number written with a fraction, even 5.0, is not an integer to the parser and is refused.
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(number);
}

// Whole numbers are accepted too, so a stored 3 reads as 3.0.
std::optional<float> ReadStoredFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Out-of-range doubles have no float value (the conversion would be undefined).
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
}

struct ReadObject {
    Json object;
    bool damaged = false;  // the object ended in a fault, or something other than white space follows it
};

// The JSON object the text holds, or the members it starts with before a fault.
std::optional<ReadObject> ParseSettingsObject(std::string_view text) {
    // The strict parse comes first, and the partial reader runs only when it fails. Text that
    // parses but is an array or a bare number still gives no result.
    std::optional<Json> whole = TryParseJson(text);
    const bool damaged = !whole;
    Json root = damaged ? ReadJsonUpToFault(text) : std::move(*whole);
    if (!root.is_object()) return std::nullopt;
    return ReadObject{std::move(root), damaged};
}

bool HoldsReplacement(std::string_view text) { return text.find(Utf8ReplacementCharacter) != std::string_view::npos; }

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
    // Returning before Load leaves an empty store that works from memory.
    if (file_.empty()) {
        EngineLog::Error("StoredSettings: no file given; values will not be saved");
        return;
    }
    Load();
}

void StoredSettings::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        EngineLog::Log(fmt::format("StoredSettings: no file at '{}' yet, starting empty", file_.string()));
        return;
    }
    std::optional<std::string> text = ReadWholeFile(file_);
    // Marking the file as damaged makes the first Save keep a copy before replacing it, although
    // nothing was read.
    if (!text) {
        damaged_ = true;
        EngineLog::Warning(fmt::format("StoredSettings: cannot read '{}', starting empty", file_.string()));
        return;
    }
    // Only a file that is not UTF-8 has bytes replaced, so a U+FFFD stored in a sound file is kept;
    // in a damaged file it cannot be told from a replaced byte, and its entry is skipped.
    const bool hasReplacedBytes = !IsUtf8(*text);
    // The flag is taken before the text is repaired, since afterwards the text is valid UTF-8 and
    // the difference is lost.
    if (hasReplacedBytes) {
        damaged_ = true;
        EngineLog::Warning(fmt::format("StoredSettings: '{}' holds bytes that are not UTF-8", file_.string()));
        *text = ReplaceInvalidUtf8(*text);
    }
    const std::optional<ReadObject> root = ParseSettingsObject(*text);
    if (!root) {
        damaged_ = true;
        EngineLog::Warning(
            fmt::format("StoredSettings: '{}' is not a JSON object of settings, starting empty; it is kept until "
                        "a setting changes",
                        file_.string()));
        return;
    }
    if (root->damaged) {
        damaged_ = true;
        EngineLog::Warning(fmt::format("StoredSettings: '{}' is damaged after the entries read; the rest is left out", file_.string()));
    }
    // Runs for a damaged object as well, so the members before the fault are kept.
    ReadEntries(root->object, hasReplacedBytes);
}

void StoredSettings::ReadEntries(const Json& root, bool hasReplacedBytes) {
    for (const auto& [key, entry] : root.items()) {
        std::optional<Value> value = ReadEntry(entry);
        // An empty key is ill-formed because Set would refuse it too. Setting damaged_ lets the
        // skipped entry survive in the copy.
        if (!value || key.empty()) {
            damaged_ = true;
            EngineLog::Warning(fmt::format("StoredSettings: skipping ill-formed entry {} in '{}': {}", LogQuote(key), file_.string(),
                                           LogExcerpt(DumpJson(entry))));
            continue;
        }
        const std::string* text = std::get_if<std::string>(&*value);
        // Only entries touched by a replacement are dropped; an int under a readable key is kept.
        // damaged_ needs no setting here, because Load set it when it found the bytes.
        if (hasReplacedBytes && (HoldsReplacement(key) || (text && HoldsReplacement(*text)))) {
            EngineLog::Warning(
                fmt::format("StoredSettings: skipping entry {} in '{}': it holds bytes that are not UTF-8", LogQuote(key), file_.string()));
            continue;
        }
        values_.emplace(key, std::move(*value));
    }
}

std::optional<StoredSettings::Value> StoredSettings::ReadEntry(const Json& entry) {
    // Two members, with both names present, means exactly these two: a third member makes the
    // entry ill-formed. The checks also ensure that the at calls below find their members.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        return std::nullopt;
    }
    const Json& type = entry.at("type");
    const Json& raw = entry.at("value");
    // The declared type and the JSON value must agree: type "int" with value 7 gives an int, but
    // with value "7" it falls through to the empty result.
    if (type == TypeInt) {
        if (const auto number = ReadStoredInt(raw)) return Value(std::in_place_type<int32_t>, *number);
    } else if (type == TypeFloat) {
        if (const auto number = ReadStoredFloat(raw)) return Value(std::in_place_type<float>, *number);
    } else if (type == TypeString && raw.is_string()) {
        return Value(std::in_place_type<std::string>, raw.get<std::string>());
    }
    return std::nullopt;
}

bool StoredSettings::SameValue(const Value& a, const Value& b) {
    // Floats compare by bits, so storing -0 over 0 counts as a change.
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(*y);
    // Variants that hold different types are unequal, so storing int 1 over float 1.0 counts as a
    // change.
    return a == b;
}

template <typename T>
T StoredSettings::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // The type must match exactly, with no conversion: an int 3 asked for as a float gives the
    // fallback.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int StoredSettings::GetInt(std::string_view key, int fallback) const { return Get<int32_t>(key, fallback); }

float StoredSettings::GetFloat(std::string_view key, float fallback) const { return Get<float>(key, fallback); }

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key, std::string(fallback));
}

// All three typed setters end here, so the checks and the change mark exist once.
void StoredSettings::Set(std::string_view key, Value value) {
    // The JSON writer refuses text that is not UTF-8; finding out here keeps Save from failing later.
    if (key.empty() || !IsUtf8(key)) {
        EngineLog::Warning("StoredSettings: refusing a key that is empty or not UTF-8");
        return;
    }
    const std::string* text = std::get_if<std::string>(&value);
    if (text && !IsUtf8(*text)) {
        EngineLog::Warning(fmt::format("StoredSettings: refusing a string that is not UTF-8 for key '{}'", key));
        return;
    }
    const auto found = values_.find(key);
    // An equal value returns before dirty_ is set, so storing the same setting repeatedly causes
    // no file write.
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (SameValue(found->second, value)) {
        return;
    } else {
        found->second = std::move(value);
    }
    dirty_ = true;
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int32_t>, value)); }

void StoredSettings::SetFloat(std::string_view key, float value) {
    // JSON has no text for infinity or NaN; the writer would put null, which the next load would
    // skip as ill-formed.
    if (!std::isfinite(value)) {
        EngineLog::Warning(fmt::format("StoredSettings: refusing non-finite float for key '{}'", key));
        return;
    }
    Set(key, Value(std::in_place_type<float>, value));
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, Value(std::in_place_type<std::string>, value)); }

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> StoredSettings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void StoredSettings::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // Deleting a missing key is no change and must not cause a write.
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void StoredSettings::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool StoredSettings::Save() {
    if (!dirty_) return true;

    // The order matters: the copy is made before the original is replaced, and when it fails the
    // short circuit skips the write. Both flags then stay set, so the next Save tries both steps
    // again.
    if ((damaged_ && !KeepDamagedCopy()) || !WriteFileAtomically(file_, Serialized())) {
        EngineLog::Warning(fmt::format("StoredSettings: changes kept pending for the next Save of '{}'", file_.string()));
        return false;
    }
    dirty_ = false;
    // The file now holds this store's own text; with the flag left set, a later Save would
    // overwrite the kept copy with it.
    damaged_ = false;
    return true;
}

bool StoredSettings::KeepDamagedCopy() const {
    std::error_code error;
    // exists also returns false when the check itself fails, so only false without an error proves
    // that the file is gone.
    if (!std::filesystem::exists(file_, error) && !error) return true;  // gone since the load: nothing to lose

    std::filesystem::path copy = file_;
    // Appends to the whole name: "save.json" becomes "save.json.corrupt".
    copy += ".corrupt";
    const std::optional<std::string> bytes = ReadWholeFile(file_);
    if (bytes && WriteFileAtomically(copy, *bytes)) return true;
    // Only an unreadable file is moved. If the write that follows fails, the next Save finds no
    // file here and goes straight on to writing.
    if (!bytes) {
        // A file that cannot be read can still be moved aside whole.
        std::filesystem::rename(file_, copy, error);
        if (!error) return true;
    }
    EngineLog::Warning(fmt::format("StoredSettings: no copy of the damaged '{}' could be kept as '{}', so it is not replaced",
                                   file_.string(), copy.string()));
    return false;
}

std::string StoredSettings::Serialized() const {
    Json root = Json::object();
    // The ordered map's own emplace compares a new key with those already held, about 500,000
    // comparisons for 1000 keys; its base vector appends directly.
    auto& members = static_cast<Json::object_t::Container&>(root.get_ref<Json::object_t&>());
    members.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Json entry = Json::object();
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            entry["type"] = TypeInt;
            entry["value"] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            // Stored as the exact double of the float: the shortest round-trip text reads back the same bits.
            entry["type"] = TypeFloat;
            // For example, 0.1f is written as 0.10000000149011612, which narrows back to the same
            // float.
            entry["value"] = static_cast<double>(*real);
        } else {
            entry["type"] = TypeString;
            entry["value"] = std::get<std::string>(value);
        }
        // The keys are unique already: straight into the ordered map's vector, without its search per key.
        members.emplace_back(key, std::move(entry));
    }
    return root.dump(2);
}

}  // namespace platform
