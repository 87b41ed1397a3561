#pragma once

#include <memory>

#include "games/voxel/editor/VoxelColoringEditorPalettes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::voxel {

class ToolView;

// The editor's three palettes as one: numbered blocks, materials and coloured blocks. Exactly one entry
// across the three is the current tool, the number palette's start entry until another is pressed.
class VoxelColoringEditorToolSelectionWrapper : public platform::Component {
public:
    platform::Ref<VoxelColoringEditorToolSelectionController> _numberToolSelection;
    platform::Ref<VoxelColoringEditorNormalToolSelector> _regularToolSelection;
    platform::Ref<VoxelColoringEditorColorToolSelector> _colorToolSelection;

    // Hooks ToolChanged to the three palettes, then builds the number, material and colour entries.
    void Init(const std::shared_ptr<const VoxelColoringColorNumberData>& data);
    // The material and colour palettes' start entries off; the number palette's is the tool.
    void Start() override;
    void OnDestroy() override;

    // The previous tool's highlight off; `tool` becomes the tool.
    void ToolChanged(ToolView& tool);
    // The tool's block type; Unknown without one.
    BlockType GetSelectedBlockType() const;
    ToolView* CurrentToolView() const { return _currentToolView.Get(); }

private:
    struct Registration {
        platform::Ref<VoxelColoringEditorPalette> palette;
        VoxelColoringEditorPalette::CallbackId id = 0;
    };
    void Register(VoxelColoringEditorPalette* palette, Registration& registration);

    platform::Ref<ToolView> _currentToolView;
    Registration numberRegistration_;
    Registration regularRegistration_;
    Registration colorRegistration_;
};

}  // namespace games::voxel
