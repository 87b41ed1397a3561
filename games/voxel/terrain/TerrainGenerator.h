#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "games/voxel/terrain/SimplexNoise3D.h"
#include "games/voxel/terrain/VoxelProp.h"
#include "games/voxel/world/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace logger {
class TbLogger;
}

namespace platform {
class AnimationCurve;
}

namespace games::voxel {

class World;

// Base of the scene components that fill a new world with blocks. The base routine waits one frame
// and writes nothing; the noise generators share the world-filling routine below, which calls
// CreateColumn for every block: x slices from 0, z inside a slice, y upwards, one surface height per
// column, and a frame's wait after each slice whose x is a multiple of 5. The routines end at their next
// step once their world is destroyed. Main loop only.
class TerrainGenerator : public platform::Component {
public:
    using PropTable = std::map<VoxelProp::PropType, std::shared_ptr<VoxelProp>>;

    static constexpr int SLICES_PER_FRAME = 5;

    // Serialized.
    std::string _seed;
    int _dirtHeight = 0;
    int _waterHeight = 0;
    bool _createProps = true;

    const std::string& Seed() const { return _seed; }

    void Construct(logger::TbLogger& logger);

    virtual platform::Routine CreateWorldFromSeed(World& world);
    // Writes the block at height y of column (x, z) whose surface is surfaceHeight, a height within
    // ClampHeight's range.
    virtual void CreateColumn(World& world, int x, int y, int z, int surfaceHeight);
    // After the world is meshed: builds the props gathered by the last generation run, one prop type
    // per frame (nothing, after one frame, with _createProps off or when no run made a prop table).
    platform::Routine DrawProps(World& world);

    // The props of the last generation run, or null when none ran.
    const PropTable* VoxelProps() const { return _voxelProps ? &*_voxelProps : nullptr; }
    // The noise of the last generation run (made from the seed on first use otherwise).
    const SimplexNoise3D& Noise();

    // Heights further than a chunk below or above the world act as that bound: every column rule gives
    // the same blocks for them as for any height beyond, and no arithmetic on a height can overflow.
    static int ClampHeight(const World& world, int height);

protected:
    // The world-filling routine: a new prop table with one TreeProp on the engine's random source, the
    // noise from the seed, then every column.
    platform::Routine FillWorld(World& world);
    // The surface height of every column of slice x (heights.size() is the world's size Z).
    virtual void SurfaceHeights(World& world, int x, std::span<int> heights);
    // Called before the blocks of each column are written, for work done once per column.
    virtual void PrepareColumn(World& world, int x, int z, int surfaceHeight);

    // The coherent noise at (x, 0, z) with 1 octave, multiplier 50, amplitude 0.5, lacunarity 2 and
    // persistence 0.9, for z from 0 to sizeZ - 1 (valid until the next call).
    std::span<const float> SliceNoise(int x, int sizeZ);
    // RoundToInt((noise * 50 + 10) * curve(x / SX) * curve(z / SZ) * 2) for every z of slice x.
    void CurveHeights(World& world, int x, const platform::AnimationCurve& curve, std::span<int> heights);

    // Densities of column (x, z) for y in [yBegin, yEnd), computed at once for the column's calls of
    // DensityAt.
    void PrepareDensities(int x, int z, int yBegin, int yEnd);
    // SimplexNoise3D::GetDensity of (x, y, z), from the prepared column when it holds the cell.
    int DensityAt(int x, int y, int z);

    // The coloring bases' fill: for every column, the lighting height grid (ChunkRenderer::WorldHeight)
    // at (x, z) = lightingHeight, then `column` for every y.
    static void FillFlatBase(World& world, float lightingHeight, const std::function<void(World&, int, int, int)>& column);

    // The serialized water height, clamped to the world (ClampHeight).
    int WaterHeight(const World& world) const { return ClampHeight(world, _waterHeight); }

    // Offers a grass block to the Tree prop (when a prop table exists).
    void OfferTree(int x, int y, int z);

    // Block (x, y, z) of `type` with the block constructor's light (255 for Height, else 51); Lit sets
    // light 255 through the new block's light setter first.
    static void SetBlock(World& world, int x, int y, int z, BlockType type);
    static void SetLitBlock(World& world, int x, int y, int z, BlockType type);
    // Mathf.RoundToInt: to the nearest integer, halves to even; saturating, NaN gives 0.
    static int RoundToInt(float value);
    // Through the logger, or the engine log before injection.
    void LogInfo(const std::string& message) const;

    logger::TbLogger* logger_ = nullptr;
    std::unique_ptr<SimplexNoise3D> _simplexNoise3D;
    std::optional<PropTable> _voxelProps;

private:
    struct ColumnDensities {
        int x = -1, z = -1, yBegin = 0;
        std::vector<glm::vec3> cells;
        std::vector<int> values;
    };
    std::vector<glm::vec3> slicePoints_;
    std::vector<float> sliceNoise_;
    ColumnDensities column_;
};

}  // namespace games::voxel
