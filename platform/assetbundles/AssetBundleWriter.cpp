/*
 * Collects assets, prefabs and scenes, then packs them with their table into one archive. The Add
 * functions refuse bad input with a logged error and leave the writer unchanged, so adding can go
 * on. Asset bytes wait in files_ while the table records names and types; Bytes joins the two.
 */
#include "platform/assetbundles/AssetBundleWriter.h"

#include <algorithm>

#include "platform/content/BundleArchive.h"
#include "platform/content/ContentTypeNames.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace platform {

bool AssetBundleWriter::AddAsset(std::string name, ContentType type, std::string bytes, std::string dataType) {
    if (type == ContentType::Scene) return Refuse(name, "a scene is added with AddScene");
    if (type == ContentType::Data && dataType.empty()) return Refuse(name, "a data asset needs its data type");
    if (IsTaken(name)) return Refuse(name, "the name is empty, given twice or the table's own");
    // The name is copied here before the next line moves it into the table. IsTaken has ruled out
    // a repeat, which emplace would silently ignore.
    files_.emplace(name, std::move(bytes));
    table_.assets.push_back({std::move(name), std::string(ContentTypeName(type)), std::move(dataType), {}});
    return true;
}

bool AssetBundleWriter::AddPrefab(std::string name, std::string recipe) {
    if (recipe.empty()) return Refuse(name, "a prefab needs its recipe");
    if (IsTaken(name)) return Refuse(name, "the name is empty, given twice or the table's own");
    table_.assets.push_back({std::move(name), std::string(AssetBundleEntry::kPrefab), {}, std::move(recipe)});
    return true;
}

bool AssetBundleWriter::AddScene(std::string recipe) {
    if (recipe.empty() || std::find(table_.scenes.begin(), table_.scenes.end(), recipe) != table_.scenes.end()) {
        return Refuse(recipe, "the scene is empty or given twice");
    }
    table_.scenes.push_back(std::move(recipe));
    return true;
}

std::string AssetBundleWriter::Bytes() const {
    // Works on a copy, so the writer can take more assets and be written again.
    std::map<std::string, std::string> files = files_;
    files.emplace(AssetBundleTable::kFile, DumpJson(table_.ToJson()));
    return BundleArchive::Write(files);
}

bool AssetBundleWriter::WriteFile(const std::string& path) const { return WriteFileAtomically(path, Bytes()); }

// Returns false so that callers can log and fail in one statement.
bool AssetBundleWriter::Refuse(const std::string& name, const std::string& why) const {
    EngineLog::Error("AssetBundleWriter: '" + name + "' is refused: " + why);
    return false;
}

// Assets and prefabs share one list, so a prefab cannot reuse an asset's name either. Case counts
// here.
bool AssetBundleWriter::IsTaken(const std::string& name) const {
    if (name.empty() || name == AssetBundleTable::kFile) return true;
    return std::any_of(table_.assets.begin(), table_.assets.end(), [&](const AssetBundleEntry& entry) { return entry.name == name; });
}

}  // namespace platform
