/*
 * Carries a shared handle to one world's config from the selection controller to its cell, as the
 * grid's generic cell data.
 */
#pragma once

#include <memory>
#include <utility>

#include "games/voxel/selection/WorldSelectionConfig.h"
#include "gamesframework/grids/IGridCellData.h"

namespace games::voxel {

// The record behind one world button.
class WorldSelectionCellData : public gamesframework::IGridCellData {
public:
    explicit WorldSelectionCellData(std::shared_ptr<voxel::WorldSelectionConfig> worldSelectionConfig)
        : worldSelectionConfig_(std::move(worldSelectionConfig)) {}

    // Inside the class this method's name hides the type of the same name, hence the voxel::
    // qualifier. The handle may be null.
    const std::shared_ptr<voxel::WorldSelectionConfig>& WorldSelectionConfig() const { return worldSelectionConfig_; }
    std::shared_ptr<platform::Sprite> Icon() const { return worldSelectionConfig_ ? worldSelectionConfig_->IconTexture() : nullptr; }

private:
    std::shared_ptr<voxel::WorldSelectionConfig> worldSelectionConfig_;
};

}  // namespace games::voxel
