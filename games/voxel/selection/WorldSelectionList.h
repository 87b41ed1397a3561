/*
 * Holds the world configs as an asset; the selection controller makes its cells in the vector's
 * order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/selection/WorldSelectionConfig.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Texture2D.h"

namespace games::voxel {

// The worlds the selection screen offers, in screen order.
class WorldSelectionList : public platform::Asset {
public:
    explicit WorldSelectionList(std::string name = {}) : Asset(std::move(name)) {}

    // The handles are shared with the cells, which write _iconTexture into these same config
    // objects.
    std::vector<std::shared_ptr<WorldSelectionConfig>> _configs;
    std::string AnalyticsName;
    std::shared_ptr<platform::Texture2D> _iconTexture;

    const std::vector<std::shared_ptr<WorldSelectionConfig>>& Configs() const { return _configs; }
    int Length() const { return static_cast<int>(_configs.size()); }
};

}  // namespace games::voxel
