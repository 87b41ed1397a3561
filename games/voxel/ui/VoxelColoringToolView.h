#pragma once

#include "games/voxel/ui/ToolView.h"

namespace platform {
class Text;
}

namespace games::voxel {

// An entry of the colour palettes: the swatch (the block image) with the colour number on it and a
// check mark, at scale 0 until the colour is finished.
class VoxelColoringToolView : public ToolView {
public:
    platform::Ref<platform::Text> _number;
    platform::Ref<platform::Image> _checkImage;

    platform::Text* Number() const { return _number.Get(); }
    platform::Image* CheckImage() const { return _checkImage.Get(); }

    // The alpha of the swatch, its red, green and blue kept.
    void ChangeAlpha(float value);
};

}  // namespace games::voxel
