#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "games/voxel/world/ColorNumberPair.h"
#include "games/voxel/world/Vector3i.h"
#include "games/voxel/world/WorldData.h"
#include "platform/math/Color.h"
#include "platform/rendering/Material.h"

namespace games::voxel {

// The world data of a colour-by-number drawing: its colours in number order, id, painter flag, the
// material of the chunks' coloring blocks, world size in chunks, victory camera pose, the painter's
// model pivot and zoom limits.
class VoxelColoringColorNumberData : public WorldData {
public:
    using WorldData::WorldData;

    std::string _drawingID;
    bool _isVoxelPainter = false;
    std::shared_ptr<platform::Material> _numberMaterialAsset;
    Vector3i _worldSize;
    std::vector<ColorNumberPair> _colorNumberConfiguration;
    glm::vec3 _victoryCameraPosition{0.0f};
    glm::vec3 _victoryCameraRotation{0.0f};
    glm::vec3 _modelPivot{0.0f};
    glm::vec3 _pinchMinimumPoint{0.0f};
    glm::vec3 _pinchMaximumPoint{0.0f};

    const std::string& DrawingID() const { return _drawingID; }
    bool IsVoxelPainter() const { return _isVoxelPainter; }
    const std::shared_ptr<platform::Material>& NumberMaterial() const { return _numberMaterialAsset; }
    void SetNumberMaterial(std::shared_ptr<platform::Material> material) { _numberMaterialAsset = std::move(material); }
    Vector3i WorldSize() const { return _worldSize; }
    const std::vector<ColorNumberPair>& ColorNumberConfiguration() const { return _colorNumberConfiguration; }
    glm::vec3 VictoryCameraPosition() const { return _victoryCameraPosition; }
    glm::vec3 VictoryCameraRotation() const { return _victoryCameraRotation; }
    glm::vec3 ModelPivot() const { return _modelPivot; }
    glm::vec3 PinchMinumumPoint() const { return _pinchMinimumPoint; }
    glm::vec3 PinchMaximumPoint() const { return _pinchMaximumPoint; }

    platform::Color GetColor(int number) const { return FindColorByNumber(number); }
    // The colour of the first pair with that number; opaque white when none has it.
    platform::Color FindColorByNumber(int number) const;
};

}  // namespace games::voxel
