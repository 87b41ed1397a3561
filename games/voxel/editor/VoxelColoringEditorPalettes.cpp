/*
 * Fills the block palettes of the coloring editor. An Init stores the data its palette shows and
 * then has BuildList run, either directly or from a coroutine, and BuildList calls
 * CreateBlockList, which reads the stored data. The data must therefore be in place before the
 * list is built.
 */
#include "games/voxel/editor/VoxelColoringEditorPalettes.h"

#include "games/voxel/ui/ToolView.h"
#include "games/voxel/world/WorldData.h"

namespace games::voxel {

void VoxelColoringEditorPalette::DeselectTool() {
    if (ToolView* current = CurrentSelectedToolView()) current->Deselect();
}

// Gives up with false before creating anything if the parts are not found. The size is calculated
// after the blocks exist, and the expanded state is applied last.
bool VoxelColoringEditorPalette::BuildList() {
    if (!FindParts()) return false;
    CreateBlockList();
    CalculateListSize();
    SetBlockListState(_isExpanded, false);
    return true;
}

void VoxelColoringEditorToolSelectionController::Init(std::shared_ptr<const VoxelColoringColorNumberData> data) {
    _colorNumberConfiguration = std::move(data);
    StartCoroutine(Initialize());
}

platform::Routine VoxelColoringEditorToolSelectionController::Initialize() {
    BuildList();
    co_await platform::NextFrame();
}

void VoxelColoringEditorToolSelectionController::CreateBlockList() {
    if (_colorNumberConfiguration) {
        CreateColoredBlockList(_colorNumberConfiguration->ColorNumberConfiguration(), static_cast<int>(BlockType::One), _blockSpriteBase);
    }
}

// Counts from 0: number 0 gives BlockType::One and number 2 the value two above it, so the enum's
// values must stay consecutive.
BlockType VoxelColoringEditorToolSelectionController::GetBlockTypeByNumber(int number) {
    return static_cast<BlockType>(number + static_cast<int>(BlockType::One));
}

// Null data gives a null selection, and the list is still built; no coroutine is involved here.
void VoxelColoringEditorNormalToolSelector::Init(const std::shared_ptr<const WorldData>& data) {
    blockSelectionData_ = data ? data->BlockSelection() : nullptr;
    BuildList();
}

void VoxelColoringEditorColorToolSelector::Init(std::shared_ptr<const VoxelColoringColorNumberData> data) {
    _colorNumberConfiguration = std::move(data);
    StartCoroutine(Initialize());
}

platform::Routine VoxelColoringEditorColorToolSelector::Initialize() {
    // CreateBlockList appends to both lists, so without clearing them a second Init would keep the
    // flags and views of the previous drawing.
    _colorEnded.clear();
    _colors.clear();
    BuildList();
    co_await platform::NextFrame();
}

void VoxelColoringEditorColorToolSelector::CreateBlockList() {
    if (!_colorNumberConfiguration) return;
    // The callback adds one flag and one view together, so an index means the same colour in
    // _colorEnded and _colors.
    CreateColoredBlockList(_colorNumberConfiguration->ColorNumberConfiguration(), static_cast<int>(BlockType::ColorOne), _blockSpriteBase,
                           [this](ToolView& view) {
                               _colorEnded.push_back(false);
                               _colors.emplace_back(&view);
                           });
}

// Same zero-based offset as in the tool selection controller, but starting from ColorOne, the
// first type CreateBlockList uses here.
BlockType VoxelColoringEditorColorToolSelector::GetBlockTypeByNumber(int number) {
    return static_cast<BlockType>(number + static_cast<int>(BlockType::ColorOne));
}

}  // namespace games::voxel
