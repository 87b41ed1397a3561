/*
 * Merges the three palettes into one selection. A press travels from a palette's event through the
 * lambda set in Register to ToolChanged, which moves the highlight and stores the entry;
 * GetSelectedBlockType then reads the block type from that stored entry. Init has to run before
 * Start, because Start takes the number palette's current entry as the first tool.
 */
#include "games/voxel/editor/VoxelColoringEditorToolSelectionWrapper.h"

#include "games/voxel/ui/ToolView.h"

namespace games::voxel {

void VoxelColoringEditorToolSelectionWrapper::Init(const std::shared_ptr<const VoxelColoringColorNumberData>& data) {
    // Callbacks go in before the entries are built, so a selection raised during building already
    // reaches ToolChanged.
    Register(_numberToolSelection.Get(), numberRegistration_);
    Register(_regularToolSelection.Get(), regularRegistration_);
    Register(_colorToolSelection.Get(), colorRegistration_);
    if (_numberToolSelection) _numberToolSelection->Init(data);
    if (_regularToolSelection) _regularToolSelection->Init(data);
    if (_colorToolSelection) _colorToolSelection->Init(data);
}

void VoxelColoringEditorToolSelectionWrapper::Register(VoxelColoringEditorPalette* palette, Registration& registration) {
    // Dropping the old callback first lets Init run again without one press being reported twice.
    if (registration.palette) registration.palette->UnregisterCallback(registration.id);
    registration = {palette, 0};
    if (palette == nullptr) return;
    registration.id = palette->RegisterCallback([self = platform::Ref<VoxelColoringEditorToolSelectionWrapper>(this)](ToolView& tool) {
        if (self) self->ToolChanged(tool);
    });
}

void VoxelColoringEditorToolSelectionWrapper::Start() {
    if (_regularToolSelection) _regularToolSelection->DeselectTool();
    if (_colorToolSelection) _colorToolSelection->DeselectTool();
    _currentToolView = _numberToolSelection ? _numberToolSelection->GetCurrentTool() : nullptr;
    // A start entry of another palette may have taken the highlight while the entries were built.
    if (ToolView* tool = _currentToolView.Get()) tool->SelectTool();
}

void VoxelColoringEditorToolSelectionWrapper::OnDestroy() {
    for (Registration* registration : {&numberRegistration_, &regularRegistration_, &colorRegistration_}) {
        if (registration->palette) registration->palette->UnregisterCallback(registration->id);
        *registration = {};
    }
}

void VoxelColoringEditorToolSelectionWrapper::ToolChanged(ToolView& tool) {
    ToolView* previous = _currentToolView.Get();
    // Pressing the current tool again must not clear its own highlight, hence the comparison.
    if (previous && previous != &tool) previous->Deselect();
    _currentToolView = &tool;
}

BlockType VoxelColoringEditorToolSelectionWrapper::GetSelectedBlockType() const {
    const ToolView* tool = _currentToolView.Get();
    return tool ? tool->BlockType() : BlockType::Unknown;
}

}  // namespace games::voxel
