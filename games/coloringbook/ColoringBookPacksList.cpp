/*
 * Turns the packs list's JSON into shared pack and page objects, working down from Parse through
 * ReadPack and ReadPage to ReadRecord. Nothing is caught on the way, so one malformed pack fails
 * the whole list instead of being left out.
 */
#include "games/coloringbook/ColoringBookPacksList.h"

#include <fmt/format.h>

namespace games::coloringbook {
namespace {

using platform::Json;

bundles::ResourceAsset ReadRecord(const Json& json) {
    bundles::ResourceAsset record;
    bundles::ResourceInfo info;
    info.SetAssetBundleName(platform::Require<std::string>(json, "bundle"));
    info.SetAssetName(platform::Require<std::string>(json, "name"));
    info.SetAssetPath(platform::Require<std::string>(json, "path"));
    record.SetInfo(std::move(info));
    return record;
}

platform::Color ReadColor(const Json& json) {
    const auto channels = json.get<std::vector<float>>();
    // Alpha cannot be left out: [1, 0.5, 0] throws.
    if (channels.size() != 4) throw platform::JsonError("'packColor' needs four numbers");
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::shared_ptr<ColoringBookPageConfig> ReadPage(const Json& json, const std::string& packId, size_t index) {
    auto page = std::make_shared<ColoringBookPageConfig>();
    // The id comes from the position: index 0 in pack "sea" gives "sea_1". Inserting or moving a
    // page can therefore change the ids of other pages, and anything stored under the old ids no
    // longer matches.
    page->SetUniqueId(fmt::format("{0}_{1}", packId, index + 1));
    page->_iconTextureAsset = ReadRecord(platform::Require<Json>(json, "_iconTextureAsset"));
    page->_outlineTextureAsset = ReadRecord(platform::Require<Json>(json, "_outlineTextureAsset"));
    page->_regionTextureAsset = ReadRecord(platform::Require<Json>(json, "_regionTextureAsset"));
    page->_iconAspectRatio = platform::ValueOr<float>(json, "_iconAspectRatio", 4.0f / 3.0f);
    return page;
}

std::shared_ptr<ColoringBookPagesList> ReadPack(const Json& json) {
    auto pack = std::make_shared<ColoringBookPagesList>();
    pack->uniqueId = platform::Require<std::string>(json, "uniqueId");
    // A missing colour keeps the white default, and a missing icon record leaves the pointer null.
    if (json.contains("packColor")) pack->packColor = ReadColor(json.at("packColor"));
    if (json.contains("iconTextureAsset"))
        pack->iconTextureAsset = std::make_shared<bundles::ResourceAsset>(ReadRecord(json.at("iconTextureAsset")));
    const Json pages = platform::ValueOr<Json>(json, "pageConfig", Json::array());
    for (size_t i = 0; i < pages.size(); ++i) pack->pageConfig.push_back(ReadPage(pages[i], pack->uniqueId, i));
    return pack;
}

}  // namespace

std::shared_ptr<platform::Asset> ColoringBookPacksList::Read(const Json& json, const std::function<std::string(const std::string&)>&) {
    // The second argument is not used, and the asset is named after its data type.
    return Parse(json, kDataType);
}

std::shared_ptr<ColoringBookPacksList> ColoringBookPacksList::Parse(const Json& json, std::string name) {
    auto list = std::make_shared<ColoringBookPacksList>(std::move(name));
    // Without "pagesList" the result is an empty list, not an error.
    for (const Json& pack : platform::ValueOr<Json>(json, "pagesList", Json::array())) list->pagesList.push_back(ReadPack(pack));
    return list;
}

}  // namespace games::coloringbook
