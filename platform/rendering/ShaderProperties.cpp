/*
 * Stores a shader's named values in a flat list searched from the front, with one entry per name
 * whatever its kind. Reads match name and kind and fall back to a default; writes check the value
 * first, then let Slot find, create or convert the entry. Keywords are a separate list without
 * duplicates. A new name can reallocate the entry list, so pointers and references into it must
 * not be kept across a write.
 */
#include "platform/rendering/ShaderProperties.h"

#include <algorithm>
#include <cmath>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool Finite(const float* values, int count) {
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

bool KeywordValid(std::string_view keyword, const char* caller) {
    if (!keyword.empty()) return true;
    EngineLog::Error(std::string(caller) + ": the keyword is empty; ignored");
    return false;
}

}  // namespace

// A name occurs once, so the first match settles the search: a name held as a float gives null
// when asked for as a vector.
const ShaderProperties::Entry* ShaderProperties::Find(std::string_view name, Kind kind) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return entry.kind == kind ? &entry : nullptr;
    }
    return nullptr;
}

// Ignores the kind, unlike the typed checks below. AddMissing relies on this to keep a name from
// getting a second entry of another kind.
bool ShaderProperties::HasProperty(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
}

bool ShaderProperties::HasFloat(std::string_view name) const { return Find(name, Kind::Float) != nullptr; }
bool ShaderProperties::HasVector(std::string_view name) const { return Find(name, Kind::Vector) != nullptr; }
bool ShaderProperties::HasMatrix(std::string_view name) const { return Find(name, Kind::Matrix) != nullptr; }
bool ShaderProperties::HasTexture(std::string_view name) const { return Find(name, Kind::Texture) != nullptr; }

float ShaderProperties::GetFloat(std::string_view name) const {
    const Entry* entry = Find(name, Kind::Float);
    return entry ? entry->value[0][0] : 0.0f;
}

glm::vec4 ShaderProperties::GetVector(std::string_view name) const {
    const Entry* entry = Find(name, Kind::Vector);
    return entry ? entry->value[0] : glm::vec4(0.0f);
}

glm::mat4 ShaderProperties::GetMatrix(std::string_view name) const {
    const Entry* entry = Find(name, Kind::Matrix);
    return entry ? entry->value : glm::mat4(1.0f);
}

const std::shared_ptr<Texture2D>& ShaderProperties::GetTexture(std::string_view name) const {
    // Static because the getter returns a reference, which needs an object that outlives the call
    // when no entry matches.
    static const std::shared_ptr<Texture2D> none;
    const Entry* entry = Find(name, Kind::Texture);
    return entry ? entry->texture : none;
}

// A null argument gives false even when some texture property holds null.
bool ShaderProperties::HoldsTexture(const Texture2D* texture) const {
    return texture && std::any_of(entries_.begin(), entries_.end(),
                                  [texture](const Entry& entry) { return entry.kind == Kind::Texture && entry.texture.get() == texture; });
}

ShaderProperties::Entry* ShaderProperties::Slot(std::string_view name, Kind kind, const char* caller) {
    if (name.empty()) {
        EngineLog::Error(std::string("ShaderProperties.") + caller + ": the property name is empty; ignored");
        return nullptr;
    }
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
    // A new entry starts as a float with the identity as its value, so the conversion below runs
    // for it only when another kind is wanted.
    if (found == entries_.end()) {
        found = entries_.emplace(entries_.end());
        found->name = name;
    }
    Entry& entry = *found;
    // A change of kind resets the value and drops the entry's share of its texture, so nothing of
    // the old kind lingers. An entry of the right kind keeps its value until the caller overwrites
    // it.
    if (entry.kind != kind) {
        entry.kind = kind;
        entry.value = glm::mat4(1.0f);
        entry.texture.reset();
    }
    return &entry;
}

void ShaderProperties::SetFloat(std::string_view name, float value) {
    // Checked before Slot is called, so a refused value neither creates an entry nor changes the
    // kind of an existing one.
    if (!std::isfinite(value)) {
        EngineLog::Error("ShaderProperties.SetFloat: the value of '" + std::string(name) + "' is not finite; ignored");
        return;
    }
    if (Entry* entry = Slot(name, Kind::Float, "SetFloat")) entry->value[0][0] = value;
}

void ShaderProperties::SetVectorChecked(std::string_view name, glm::vec4 value, const char* caller) {
    if (!Finite(&value.x, 4)) {
        EngineLog::Error(std::string("ShaderProperties.") + caller + ": the value of '" + std::string(name) + "' is not finite; ignored");
        return;
    }
    if (Entry* entry = Slot(name, Kind::Vector, caller)) entry->value[0] = value;
}

void ShaderProperties::SetMatrix(std::string_view name, const glm::mat4& value) {
    // The matrix's 16 floats lie one after another, column by column, so they can be checked as
    // one array from the first.
    if (!Finite(&value[0][0], 16)) {
        EngineLog::Error("ShaderProperties.SetMatrix: the value of '" + std::string(name) + "' is not finite; ignored");
        return;
    }
    if (Entry* entry = Slot(name, Kind::Matrix, "SetMatrix")) entry->value = value;
}

void ShaderProperties::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    if (Entry* entry = Slot(name, Kind::Texture, "SetTexture")) entry->texture = std::move(texture);
}

void ShaderProperties::EnableKeyword(std::string_view keyword) {
    // Enabling twice stores the keyword once.
    if (!KeywordValid(keyword, "EnableKeyword") || IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
}

void ShaderProperties::DisableKeyword(std::string_view keyword) {
    if (!KeywordValid(keyword, "DisableKeyword")) return;
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool ShaderProperties::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Copies whole entries, so a texture is shared, not duplicated. A name present here wins even when
// its kind differs, and passing the object itself adds nothing.
void ShaderProperties::AddMissing(const ShaderProperties& defaults) {
    for (const Entry& entry : defaults.entries_) {
        if (!HasProperty(entry.name)) entries_.push_back(entry);
    }
}

}  // namespace platform
