/*
 * Converts the table between JSON and structs, and holds the name rules by which assets are looked
 * up. Read throws at the first problem, so a table it returns has unique, non-empty asset names
 * and known types, and later code can parse an entry's type without checking again. Uniqueness
 * compares names exactly, while look-ups ignore ASCII case.
 */
#include "platform/assetbundles/AssetBundleTable.h"

#include <algorithm>
#include <set>

#include "platform/content/ContentError.h"
#include "platform/content/ContentTypeNames.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw ContentError("Asset bundle table: " + what); }

// An absent field reads as empty and is left for the caller to judge; one that is present but not
// a string, null included, throws.
std::string ReadText(const Json& object, const char* key, const std::string& context) {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) Fail(context + ": the field '" + key + "' is not a text");
    return it->get<std::string>();
}

// Scene is a content type too, but scenes have their own list in the table, so it is refused for
// an asset.
bool IsAssetType(const std::string& type) {
    const auto content = ParseContentType(type);
    return type == AssetBundleEntry::kPrefab || (content && *content != ContentType::Scene);
}

AssetBundleEntry ReadEntry(const Json& json, size_t index) {
    const std::string context = "asset " + std::to_string(index);
    if (!json.is_object()) Fail(context + " is not an object");
    AssetBundleEntry entry{ReadText(json, "name", context), ReadText(json, "type", context), ReadText(json, "dataType", context),
                           ReadText(json, "recipe", context)};
    if (entry.name.empty()) Fail(context + " has no name");
    // An asset's name is also its file in the archive, so this one would collide with the table
    // itself.
    if (entry.name == AssetBundleTable::kFile) Fail(context + ": the name '" + entry.name + "' is the table's own file");
    if (!IsAssetType(entry.type)) Fail("the asset '" + entry.name + "' has the unknown type '" + entry.type + "'");
    if (entry.type == ContentTypeName(ContentType::Data) && entry.dataType.empty()) {
        Fail("the data asset '" + entry.name + "' has no data type");
    }
    if (entry.IsPrefab() && entry.recipe.empty()) Fail("the prefab '" + entry.name + "' has no recipe");
    return entry;
}

}  // namespace

// Works without the locale and leaves bytes outside A to Z alone, so UTF-8 text stays intact.
std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::string AssetBundleEntry::Stem() const {
    const size_t slash = name.find_last_of('/');
    std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = fileName.find_last_of('.');
    // Only the last extension goes: "Level.asset" gives "Level" and "a.b.txt" gives "a.b". A
    // leading dot is kept, so ".config" does not become empty.
    if (dot != std::string::npos && dot > 0) fileName.resize(dot);
    return fileName;
}

// "Assets/Data/Level.asset" answers to "level", "LEVEL.ASSET" and its full path in any case, but
// not to a partial path such as "Data/Level.asset".
bool AssetBundleEntry::Matches(std::string_view lookup) const {
    if (lookup.empty()) return false;
    const std::string wanted = ToLowerAscii(lookup);
    const std::string full = ToLowerAscii(name);
    const size_t slash = full.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? full : full.substr(slash + 1);
    return wanted == full || wanted == fileName || wanted == ToLowerAscii(Stem());
}

AssetBundleTable AssetBundleTable::Read(const Json& json) {
    if (!json.is_object()) Fail("the table is not an object");
    AssetBundleTable table;
    std::set<std::string> names;
    // A missing list counts as empty, here and for the scenes, so an empty object is a valid
    // table.
    if (const auto assets = json.find("assets"); assets != json.end()) {
        if (!assets->is_array()) Fail("'assets' is not a list");
        for (size_t i = 0; i < assets->size(); ++i) {
            AssetBundleEntry entry = ReadEntry((*assets)[i], i);
            if (!names.insert(entry.name).second) Fail("the asset '" + entry.name + "' is listed twice");
            table.assets.push_back(std::move(entry));
        }
    }
    if (const auto scenes = json.find("scenes"); scenes != json.end()) {
        if (!scenes->is_array()) Fail("'scenes' is not a list");
        for (const Json& scene : *scenes) {
            if (!scene.is_string() || scene.get<std::string>().empty()) Fail("a scene is not a non-empty text");
            table.scenes.push_back(scene.get<std::string>());
        }
    }
    return table;
}

Json AssetBundleTable::ToJson() const {
    Json list = Json::array();
    for (const AssetBundleEntry& entry : assets) {
        Json json = {{"name", entry.name}, {"type", entry.type}};
        // Empty optional fields are left out; Read turns an absent field back into an empty
        // string, so nothing is lost.
        if (!entry.dataType.empty()) json["dataType"] = entry.dataType;
        if (!entry.recipe.empty()) json["recipe"] = entry.recipe;
        list.push_back(std::move(json));
    }
    return Json{{"assets", std::move(list)}, {"scenes", scenes}};
}

}  // namespace platform
