#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bundles/AssetPackType.h"
#include "platform/assets/Asset.h"

namespace bundles {

// Editor data (menu "Tobolino/Games/AssetPackOptions"): which bundles are delivered as packs, how,
// and which scenes each pack holds. The three lists run parallel.
class AssetPackOptions : public platform::Asset {
public:
    // A serializable list of texts.
    class StringList {
    public:
        StringList() = default;
        explicit StringList(std::vector<std::string> list) : _list(std::move(list)) {}

        // Throws std::out_of_range for an index past the end.
        std::string& operator[](size_t index) { return _list.at(index); }
        const std::string& operator[](size_t index) const { return _list.at(index); }
        std::vector<std::string>::const_iterator begin() const { return _list.begin(); }
        std::vector<std::string>::const_iterator end() const { return _list.end(); }
        size_t Count() const { return _list.size(); }

        bool Contains(const std::string& item) const;
        void Clear() { _list.clear(); }
        void Add(std::string item) { _list.push_back(std::move(item)); }
        // Removes the first equal item; false when there is none.
        bool Remove(const std::string& item);

        std::vector<std::string> _list;
    };

    explicit AssetPackOptions(std::string name = "AssetPackOptions") : platform::Asset(std::move(name)) {}

    // Pack name to type, pairing the lists by index; a later equal name wins. Throws
    // std::out_of_range when there are fewer types than names.
    std::map<std::string, AssetPackType> AssetPacks() const;
    void ClearOptions();
    bool IsAssetPack(const std::string& assetBundleName) const;
    // The type at the name's first index; none for a name that is not a pack.
    std::optional<AssetPackType> GetPackType(const std::string& assetBundleName) const;
    // Scene name to pack name, pack by pack. Throws std::invalid_argument for a scene listed twice and
    // std::out_of_range when there are fewer scene lists than names.
    std::map<std::string, std::string> GetSceneAccessInfo() const;
    // The first pack whose scenes hold the scene; none when no pack does.
    std::optional<std::string> GetPackNameByScene(const std::string& sceneName) const;

    std::vector<std::string> _packNames;
    std::vector<AssetPackType> _packTypes;
    std::vector<StringList> _sceneNames;
};

}  // namespace bundles
