#pragma once

#include "games/voxel/character/CharacterSkills.h"
#include "platform/core/Ref.h"

namespace games::voxel {

class VoxelColoringEditorToolSelectionWrapper;

// The author's block tools in the coloring-model editor: a tap builds the tool of the three palettes
// in the open cell in front of the face touched, without telling the block listeners; the picking ray
// passes the author's own body on either of its layers.
class VoxelColoringEditorPlayerSkills : public CharacterSkills {
public:
    // The body's layers in jump and fly mode.
    static constexpr int kJumpBodyLayer = 2;
    static constexpr int kFlyBodyLayer = 18;
    static constexpr int kEditorPickingLayerMask = ~((1 << kJumpBodyLayer) | (1 << kFlyBodyLayer));

    platform::Ref<VoxelColoringEditorToolSelectionWrapper> _wrapper;

    // Farther than 1.8 away the cell gets the tool's block (tool animation and build sound even when
    // the cell refuses it); the face marker shows an open cell, and goes away for a solid or unknown one.
    void CreateBlock(glm::vec2 position) override;

protected:
    int PickingLayerMask() const override { return kEditorPickingLayerMask; }
};

}  // namespace games::voxel
