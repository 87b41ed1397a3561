/*
 * Sets only the alpha of the swatch's colour; without a block image nothing happens.
 */
#include "games/voxel/ui/VoxelColoringToolView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace games::voxel {

void VoxelColoringToolView::ChangeAlpha(float value) {
    if (platform::Image* image = BlockImage()) image->color.a = value;
}

}  // namespace games::voxel
