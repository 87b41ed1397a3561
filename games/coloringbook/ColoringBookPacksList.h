#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ColoringBookPagesList.h"
#include "platform/assets/Asset.h"
#include "platform/util/Json.h"

namespace games::coloringbook {

// The packs in the order the pack screen shows them: the data asset labelled "ColoringBookPacksList".
class ColoringBookPacksList : public platform::Asset {
public:
    static constexpr const char* kDataType = "ColoringBookPacksList";

    using platform::Asset::Asset;

    std::vector<std::shared_ptr<ColoringBookPagesList>> pagesList;

    const std::vector<std::shared_ptr<ColoringBookPagesList>>& PagesList() const { return pagesList; }
    int Length() const { return static_cast<int>(pagesList.size()); }

    // The content system's reader: {"pagesList": [{"uniqueId", "packColor": [r, g, b, a],
    // "iconTextureAsset": record, "pageConfig": [{"_iconTextureAsset", "_outlineTextureAsset",
    // "_regionTextureAsset", "_iconAspectRatio"}]}]}, a record being {"bundle", "name", "path"}. A
    // page's id is its pack's id, "_" and its number from 1. Throws platform::JsonError for a
    // malformed list.
    static std::shared_ptr<platform::Asset> Read(const platform::Json& json,
                                                 const std::function<std::string(const std::string&)>& bundleFile);
    static std::shared_ptr<ColoringBookPacksList> Parse(const platform::Json& json, std::string name);
};

}  // namespace games::coloringbook
