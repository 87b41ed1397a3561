#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The key-value store games keep progress in: each key holds one 32-bit int, float or string.
// Backed by a JSON file that is loaded on construction and replaced atomically by Save.
//
// File layout: { "<key>": { "type": "int" | "float" | "string", "value": ... }, ... }
//
// A damaged file loses only what is damaged: entries that are ill-formed or hold bytes that are not
// UTF-8 are skipped, and bytes after the object are ignored. The first write that replaces a file
// found damaged (or unreadable) first keeps it as it was in "<file>.corrupt"; without that copy the
// file is not replaced.
class StoredSettings {
public:
    explicit StoredSettings(std::filesystem::path file);

    // A Get of a missing key, or of a key that holds another type, returns the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // A Set replaces whatever the key held, of any type. Empty keys, text that is not
    // UTF-8 and non-finite floats are refused with a warning.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Every key held, in byte order, which is also their order in the written file.
    std::vector<std::string> Keys() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last load or successful write; true when
    // nothing was pending or the write succeeded. A failed write, or a failed copy of a damaged file,
    // keeps the changes pending for the next Save. A file that could not be loaded is left alone
    // until a setting changes.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T fallback) const;
    static bool SameValue(const Value& a, const Value& b);
    void Set(std::string_view key, Value value);
    void Load();
    void ReadEntries(const nlohmann::ordered_json& root, bool hasReplacedBytes);
    static std::optional<Value> ReadEntry(const nlohmann::ordered_json& entry);
    bool KeepDamagedCopy() const;
    std::string Serialized() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool damaged_ = false;  // the file on disk is to be copied to "<file>.corrupt" before it is replaced
};

}  // namespace platform
