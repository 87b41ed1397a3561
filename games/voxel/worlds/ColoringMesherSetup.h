#pragma once

#include <memory>

namespace games::voxel {

class VoxelColoringColorNumberData;

// The mesher's coloring switches of the colour-by-number scenes: set when such a scene is enabled,
// reset when it ends, so that the next world meshes without the drawing's colours.
void SetUpColoringMesher(std::shared_ptr<const VoxelColoringColorNumberData> drawing, bool editor);
// Both coloring flags off and no drawing.
void ResetColoringMesher();

}  // namespace games::voxel
