#pragma once

#include <memory>
#include <span>

#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/FloatGrid.h"
#include "games/voxel/world/Vector3i.h"

namespace games::voxel {

class Chunk;
class ChunkObject;
class VoxelColoringColorNumberData;
class World;

// The chunk mesher and the light passes (static; main loop only), with the switches the world
// controllers and the coloring games set.
//
// Meshing: one quad per face of a solid or water block that looks into a cell that is not solid
// (none between two water cells), in the order x, y, z of the blocks and top, front (+z), left (+x),
// back (-z), right (-x), bottom of the faces. Render sub-meshes: 0 solid, 1 water, 2 coloring blocks;
// the collision mesh has the same vertices with sub-meshes 0 (solid) and 1 (coloring). Vertex colours
// carry the light (flat: the neighbour's, 51 shown as 200; smooth: the four cells touching the corner,
// summed and divided by 4, or by 5 on front and right faces), alpha 0; UV channel 0 the atlas tile
// (1/8 of the atlas, inset by 0.001), channel 1 the outline coordinates.
//
// Light: the sky-light pass darkens the 10 x 10 columns around an edit and lights them from the top
// down to their surface (Height marker above it), Lava and its open cell above; then every Light block
// met so far lights the open cells within two on each axis. The flood pass lets light spill from the
// 12 x 12 columns around an edit into darker open cells, 51 levels per step. Cells outside the world are
// never written.
class ChunkRenderer {
public:
    ChunkRenderer() = delete;

    // Builds the chunk's render and collision meshes into the object, replacing what they held. Blocks
    // whose kind has a model place it (Block::Spawn3DModelIfNeeded), in block order.
    static void Render(Chunk& chunk, ChunkObject& chunkObject);

    // Smooth corner light (default on); Lava and Light blocks are always flat-lit.
    static bool SmoothLight();
    static void SetSmoothLight(bool on);
    // Block outlines in UV channel 1 (default on).
    static bool VoxelBorder();
    static void SetVoxelBorder(bool on);
    // Coloring games: blocks 128..160 go to sub-mesh 2, painted blocks 144..160 show their palette colour.
    static bool IsVoxelColoring();
    static void SetIsVoxelColoring(bool on);
    // Coloring-model editor: as above, and numbered blocks 128..143 also show their colour.
    static bool IsVoxelColoringEditor();
    static void SetIsVoxelColoringEditor(bool on);
    // The drawing whose palette colours painted blocks. A number the palette lacks, type 160, or no
    // drawing: white (the light as grey).
    static const std::shared_ptr<const VoxelColoringColorNumberData>& ColoringConfiguration();
    static void SetColoringConfiguration(std::shared_ptr<const VoxelColoringColorNumberData> configuration);

    // The lighting height grid (X by Z in blocks); the generators fill it, the light passes ignore it.
    static FloatGrid& WorldHeight();
    static void SetWorldHeight(FloatGrid grid);

    // Re-lights one column (placing water). Nothing for a column outside the world.
    static void UpdateHeightColumn(World& world, int x, int z);
    // The sky-light pass over the 10 x 10 columns around a block (x - 5 .. x + 4, z likewise).
    static void UpdateHeightMap(World& world, Vector3i worldPos);
    // The flood pass over the 12 x 12 columns around a block (x - 6 .. x + 5, z likewise).
    static void LightningFloodArea(World& world, Vector3i worldPos);

    // The Light blocks the sky-light passes met, each once, in the order first met. Kept until Free or
    // until a pass runs on another world.
    static std::span<const Vector3i> LightBlocks();
    // The cells the last flood pass raised, once per raise, in order.
    static std::span<const Vector3i> LightningBlocks();

    // Empties the shared mesh buffers (keeping their memory).
    static void CleanMesh();
    // Empties the shared mesh buffers and both light lists and gives their memory back (scene end).
    static void Free();

    // 128..160 while a coloring flag is on.
    static bool IsVoxelColoringBlock(BlockType type);
    // 144..160 while a coloring flag is on; 128..143 while the editor flag is on.
    static bool IsVoxelColoringColorBlock(BlockType type);
    // Smooth light is on and the type is neither Lava nor Light.
    static bool UseSmoothLight(BlockType type);
};

}  // namespace games::voxel
