#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/voxel/content/VoxelTerrainSettings.h"
#include "games/voxel/world/WorldData.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Sprite.h"
#include "platform/util/Json.h"

namespace games::voxel {

// The shipped worlds in the order the selection screen shows them (data type "VoxelWorldList"): per
// world its WorldData (a VoxelColoringColorNumberData for a coloring or painter drawing), its icon and,
// for a free-build world, how it is generated on its first visit.
//
// {"worlds": [{"kind": "FreeBuild" | "Coloring", "worldId", "icon": picture file of the bundle,
//   "spawnPosition": [x, y, z], "spawnOrientation": [degrees x, y, z], "fogColor": [r, g, b, a]
//   (default (0, 0.682, 1, 1)), "characterTool": prefab, "blocks": block definitions file of the bundle
//   (BlockBaseListReader), "palette": [{"type": name, "icon": picture file}],
//   free-build: "terrain" (VoxelTerrainSettings);
//   coloring: "drawingId", "painter": bool, "worldSize": [chunks x, y, z], "colors": [[r, g, b], ...]
//   (numbers 1, 2, ... in order), "model" (ColoringModel, the layered source, embedded as the world
//   file unless "worldFile" names a world file of the bundle made from it with the editor),
//   "victoryCameraPosition", "victoryCameraRotation", "modelPivot", "pinchMinimumPoint",
//   "pinchMaximumPoint"}]}
class VoxelWorldList : public platform::Asset {
public:
    static constexpr const char* kDataType = "VoxelWorldList";
    // A drawing's world, in chunks per axis, is at most this large.
    static constexpr int kMaxChunks = 32;

    struct Entry {
        std::shared_ptr<const WorldData> worldData;
        std::shared_ptr<const platform::Sprite> icon;
        std::optional<VoxelTerrainSettings> terrain;
    };

    explicit VoxelWorldList(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<Entry> worlds;

    // The entry of a world id, or null.
    const Entry* Find(const std::string& worldId) const;

    // The content system's reader; files are read from the bundle through bundleFile. Throws JsonError
    // (or the bundle's error for a missing file) naming the world at fault.
    static std::shared_ptr<platform::Asset> Read(const platform::Json& json,
                                                 const std::function<std::string(const std::string&)>& bundleFile);
};

}  // namespace games::voxel
