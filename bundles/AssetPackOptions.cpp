/*
 * Answers questions about delivery packs by linear search over three lists in which index i
 * describes the same pack. Nothing here keeps the lists the same length, so the methods differ in
 * what they do when one is too short: some throw through at(), while GetPackNameByScene() stops
 * early. Edits to one list must be matched in the other two.
 */
#include "bundles/AssetPackOptions.h"

#include <algorithm>
#include <stdexcept>

namespace bundles {

bool AssetPackOptions::StringList::Contains(const std::string& item) const {
    return std::find(_list.begin(), _list.end(), item) != _list.end();
}

bool AssetPackOptions::StringList::Remove(const std::string& item) {
    const auto found = std::find(_list.begin(), _list.end(), item);
    if (found == _list.end()) return false;
    _list.erase(found);
    return true;
}

std::map<std::string, AssetPackType> AssetPackOptions::AssetPacks() const {
    std::map<std::string, AssetPackType> packs;
    // With names {a, a} and types {InstallTime, OnDemand}, the second pass overwrites the first
    // and a maps to OnDemand, whereas GetPackType("a") stops at index 0 and gives InstallTime.
    for (size_t i = 0; i < _packNames.size(); ++i) packs.insert_or_assign(_packNames[i], _packTypes.at(i));
    return packs;
}

// Empties all three lists together, since clearing just one would break the pairing by index.
void AssetPackOptions::ClearOptions() {
    _packNames.clear();
    _packTypes.clear();
    _sceneNames.clear();
}

bool AssetPackOptions::IsAssetPack(const std::string& assetBundleName) const {
    return std::find(_packNames.begin(), _packNames.end(), assetBundleName) != _packNames.end();
}

std::optional<AssetPackType> AssetPackOptions::GetPackType(const std::string& assetBundleName) const {
    const auto found = std::find(_packNames.begin(), _packNames.end(), assetBundleName);
    if (found == _packNames.end()) return std::nullopt;
    return _packTypes.at(static_cast<size_t>(found - _packNames.begin()));
}

std::map<std::string, std::string> AssetPackOptions::GetSceneAccessInfo() const {
    std::map<std::string, std::string> access;
    for (size_t i = 0; i < _packNames.size(); ++i) {
        for (const std::string& scene : _sceneNames.at(i)) {
            // emplace() leaves an existing key alone and reports false, so a scene repeated within
            // one pack is refused just like one shared by two packs.
            if (!access.emplace(scene, _packNames[i]).second) {
                throw std::invalid_argument("An item with the same key has already been added. Key: " + scene);
            }
        }
    }
    return access;
}

std::optional<std::string> AssetPackOptions::GetPackNameByScene(const std::string& sceneName) const {
    // Both bounds are checked, so a pack without a scene list is passed over here, while
    // GetSceneAccessInfo() throws for it.
    for (size_t i = 0; i < _packNames.size() && i < _sceneNames.size(); ++i) {
        if (_sceneNames[i].Contains(sceneName)) return _packNames[i];
    }
    return std::nullopt;
}

}  // namespace bundles
