#pragma once

#include <memory>

#include "games/voxel/world/WorldData.h"
#include "platform/assets/Sprite.h"

namespace games::voxel {

// One world of the selection screen: its icon and its world data.
struct WorldSelectionConfig {
    std::shared_ptr<platform::Sprite> _iconTextureAsset;
    std::shared_ptr<const voxel::WorldData> _worldData;
    // The icon a cell shows now; the cell and Dispose drop it.
    std::shared_ptr<platform::Sprite> _iconTexture;

    const std::shared_ptr<platform::Sprite>& IconTexture() const { return _iconTextureAsset; }
    const std::shared_ptr<const voxel::WorldData>& WorldData() const { return _worldData; }
    bool IsBreakable() const { return true; }
    void Dispose() { _iconTexture = nullptr; }
};

}  // namespace games::voxel
