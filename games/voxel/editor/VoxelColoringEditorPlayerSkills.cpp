/*
 * A tap is turned into a placed block here: the cell GetBlock finds gets its face marker updated
 * first, then, if far enough away, the wrapper's current type and a mesh refresh.
 */
#include "games/voxel/editor/VoxelColoringEditorPlayerSkills.h"

#include "games/voxel/character/CharacterSoundController.h"
#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/editor/VoxelColoringEditorToolSelectionWrapper.h"
#include "games/voxel/world/World.h"

namespace games::voxel {

void VoxelColoringEditorPlayerSkills::CreateBlock(glm::vec2 position) {
    if (_tool && _tool->IsPlayingAnimation(true)) return;
    _nearestNeighborBlock = GetBlock(_hit, position, true);
    if (_nearestNeighborBlock == nullptr) return;
    if (_nearestNeighborBlock->IsSolid() || _nearestNeighborBlock->Type() == BlockType::Unknown) {
        HideFaceMarker();
    } else {
        HighlightCubeFace(*_nearestNeighborBlock);
    }
    // Written as a negated greater-than, so a hit at exactly the minimum distance builds nothing
    // either; the marker has already been updated by then.
    if (!(_hit.distance > _minDistanceToCreateBlock)) return;
    if (_tool) _tool->Play();
    if (_soundController) _soundController->PlayCreateBlock();
    const BlockType type = _wrapper ? _wrapper->GetSelectedBlockType() : BlockType::Unknown;
    // No tool yet.
    if (type == BlockType::Unknown) return;
    _nearestNeighborBlock->Create(type);
    _world->RefreshChunkMesh(_nearestNeighborBlock);
}

}  // namespace games::voxel
