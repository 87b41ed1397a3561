#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/util/Json.h"

namespace platform {

// One asset listed by a plain asset bundle.
struct AssetBundleEntry {
    static constexpr std::string_view kPrefab = "prefab";

    // The asset's path in the bundle ("Assets/Data/Level.asset"); an asset's bytes are the bundle
    // file of that path.
    std::string name;
    // A content type name ("texture", "text", "audio", "data") or "prefab".
    std::string type;
    // Data assets: the data type whose reader makes the asset.
    std::string dataType;
    // Prefabs: the prefab recipe that builds the template.
    std::string recipe;

    bool IsPrefab() const { return type == kPrefab; }
    // The last segment of the name without its extension: the name the asset gets when loaded.
    std::string Stem() const;
    // Whether a look-up name, in any case, is this entry's full name, file name or stem.
    bool Matches(std::string_view lookup) const;

    bool operator==(const AssetBundleEntry&) const = default;
};

// The table of contents of a plain asset bundle: its assets and its scenes (recipe names).
struct AssetBundleTable {
    // The bundle file that holds the table.
    static constexpr std::string_view kFile = "assetbundle.json";

    std::vector<AssetBundleEntry> assets;
    std::vector<std::string> scenes;

    // Throws ContentError for a table that is not an object of the two lists, an entry with an empty
    // or repeated name, an unknown type, a data asset without a data type or a prefab without a recipe.
    static AssetBundleTable Read(const Json& json);
    Json ToJson() const;
};

// ASCII lower case, as asset names are compared.
std::string ToLowerAscii(std::string_view text);

}  // namespace platform
