/*
 * Forwards the renderer's static interface to one shared state that holds the switches, the
 * coloring drawing, the height grid and the three workers for meshing, sky light and flood light.
 * Meshing and the block-type queries go through a settings snapshot built on the call, so a
 * changed switch counts from the next call and leaves finished meshes as they are. The light
 * passes are handed only the world and a position, not the switches, and their block lists stay in
 * the workers and are given out as views.
 */
#include "games/voxel/meshing/ChunkRenderer.h"

#include <utility>

#include "games/voxel/meshing/ChunkMesher.h"
#include "games/voxel/meshing/LightFlood.h"
#include "games/voxel/meshing/SkyLight.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"

namespace games::voxel {
namespace {

struct RendererState {
    bool smoothLight = true;
    bool voxelBorder = true;
    bool isVoxelColoring = false;
    bool isVoxelColoringEditor = false;
    std::shared_ptr<const VoxelColoringColorNumberData> coloringConfiguration;
    FloatGrid worldHeight;
    ChunkMesher mesher;
    SkyLight skyLight;
    LightFlood flood;
};

// The state is built on the first call and later calls return the same object. No lock guards its
// fields, so callers have to stay on one thread.
RendererState& State() {
    static RendererState state;
    return state;
}

ChunkMesher::Settings CurrentSettings() {
    const RendererState& state = State();
    ChunkMesher::Settings settings;
    settings.smoothLight = state.smoothLight;
    settings.voxelBorder = state.voxelBorder;
    settings.isVoxelColoring = state.isVoxelColoring;
    settings.isVoxelColoringEditor = state.isVoxelColoringEditor;
    // A borrowed pointer, null without a drawing: the state's shared pointer keeps the drawing
    // alive, so settings should not be kept across SetColoringConfiguration.
    settings.coloring = state.coloringConfiguration.get();
    return settings;
}

}  // namespace

void ChunkRenderer::Render(Chunk& chunk, ChunkObject& chunkObject) { State().mesher.Render(chunk, chunkObject, CurrentSettings()); }

bool ChunkRenderer::SmoothLight() { return State().smoothLight; }
void ChunkRenderer::SetSmoothLight(bool on) { State().smoothLight = on; }
bool ChunkRenderer::VoxelBorder() { return State().voxelBorder; }
void ChunkRenderer::SetVoxelBorder(bool on) { State().voxelBorder = on; }
bool ChunkRenderer::IsVoxelColoring() { return State().isVoxelColoring; }
void ChunkRenderer::SetIsVoxelColoring(bool on) { State().isVoxelColoring = on; }
bool ChunkRenderer::IsVoxelColoringEditor() { return State().isVoxelColoringEditor; }
void ChunkRenderer::SetIsVoxelColoringEditor(bool on) { State().isVoxelColoringEditor = on; }

const std::shared_ptr<const VoxelColoringColorNumberData>& ChunkRenderer::ColoringConfiguration() { return State().coloringConfiguration; }

void ChunkRenderer::SetColoringConfiguration(std::shared_ptr<const VoxelColoringColorNumberData> configuration) {
    State().coloringConfiguration = std::move(configuration);
}

FloatGrid& ChunkRenderer::WorldHeight() { return State().worldHeight; }
void ChunkRenderer::SetWorldHeight(FloatGrid grid) { State().worldHeight = std::move(grid); }

void ChunkRenderer::UpdateHeightColumn(World& world, int x, int z) { State().skyLight.UpdateColumn(world, x, z); }
void ChunkRenderer::UpdateHeightMap(World& world, Vector3i worldPos) { State().skyLight.UpdateArea(world, worldPos); }
void ChunkRenderer::LightningFloodArea(World& world, Vector3i worldPos) { State().flood.FloodArea(world, worldPos); }

std::span<const Vector3i> ChunkRenderer::LightBlocks() { return State().skyLight.LightBlocks(); }
std::span<const Vector3i> ChunkRenderer::LightningBlocks() { return State().flood.LightningBlocks(); }

void ChunkRenderer::CleanMesh() { State().mesher.Clean(); }

// The switches, the coloring drawing and the height grid are left as they are, so they carry over
// until set again.
void ChunkRenderer::Free() {
    RendererState& state = State();
    state.mesher.Free();
    state.skyLight.Free();
    state.flood.Free();
}

// This query and the two below ask the same settings type the mesher receives, so their answers
// follow the same switches.
bool ChunkRenderer::IsVoxelColoringBlock(BlockType type) { return CurrentSettings().IsColoringBlock(type); }
bool ChunkRenderer::IsVoxelColoringColorBlock(BlockType type) { return CurrentSettings().IsColoringColorBlock(type); }
bool ChunkRenderer::UseSmoothLight(BlockType type) { return CurrentSettings().UseSmoothLight(type); }

}  // namespace games::voxel
