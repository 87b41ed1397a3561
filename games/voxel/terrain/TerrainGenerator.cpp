/*
 * Fills a world slice by slice and gives derived generators the noise, density, rounding and block
 * writing they build on. FillWorld renews the prop table and the noise, then runs the slice and
 * column hooks in order. Blocks offered on the way gather in the prop table, which DrawProps
 * builds afterwards. The slice and density buffers are members reused between calls, so they
 * describe only the latest slice or column prepared.
 */
#include "games/voxel/terrain/TerrainGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/terrain/TreeProp.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/World.h"
#include "logger/TbLogger.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void TerrainGenerator::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void TerrainGenerator::LogInfo(const std::string& message) const {
    if (logger_) {
        logger_->LogInfo(message);
    } else {
        platform::EngineLog::Log(message);
    }
}

platform::Routine TerrainGenerator::CreateWorldFromSeed(World& /*world*/) { co_await platform::NextFrame(); }

void TerrainGenerator::CreateColumn(World& /*world*/, int /*x*/, int /*y*/, int /*z*/, int /*surfaceHeight*/) {}

// Once made, the noise is kept, so a later change of _seed has no effect here until FillWorld
// replaces it.
const SimplexNoise3D& TerrainGenerator::Noise() {
    if (!_simplexNoise3D) _simplexNoise3D = std::make_unique<SimplexNoise3D>(_seed);
    return *_simplexNoise3D;
}

platform::Routine TerrainGenerator::FillWorld(World& world) {
    // Replacing the table drops the positions gathered by an earlier run, which would otherwise be
    // built into this world too.
    _voxelProps.emplace();
    _voxelProps->emplace(VoxelProp::PropType::Tree, std::make_shared<TreeProp>(platform::Engine::Current().GetRandom()));
    // Made anew even when Noise() has already built one, so that the current seed counts.
    _simplexNoise3D = std::make_unique<SimplexNoise3D>(_seed);
    LogInfo("Creating World Data");

    // The world is held by reference only and can be destroyed during a wait. This handle is taken
    // before the first wait and tested after each one, before the world is touched again.
    const std::weak_ptr<const void> lifetime = world.Lifetime();
    const int sizeX = world.WorldVisibleSizeX(), sizeY = world.WorldVisibleSizeY(), sizeZ = world.WorldVisibleSizeZ();
    std::vector<int> heights(static_cast<size_t>(sizeZ));
    for (int x = 0; x < sizeX; ++x) {
        SurfaceHeights(world, x, heights);
        for (int z = 0; z < sizeZ; ++z) {
            const int height = ClampHeight(world, heights[z]);
            PrepareColumn(world, x, z, height);
            for (int y = 0; y < sizeY; ++y) CreateColumn(world, x, y, z, height);
        }
        // Slice 0 ends the first step alone, and later steps take five slices: a world of 12
        // slices is filled as 1, 5, 5 and 1.
        if (x % SLICES_PER_FRAME == 0) {
            co_await platform::NextFrame();
            if (lifetime.expired()) co_return;
        }
    }
}

int TerrainGenerator::ClampHeight(const World& world, int height) {
    return std::clamp(height, -Chunk::Size, world.WorldVisibleSizeY() + Chunk::Size);
}

void TerrainGenerator::SurfaceHeights(World& /*world*/, int /*x*/, std::span<int> heights) { std::fill(heights.begin(), heights.end(), 0); }

void TerrainGenerator::PrepareColumn(World& /*world*/, int /*x*/, int /*z*/, int /*surfaceHeight*/) {}

// The negative guard matters because a negative size cast to size_t would ask for an enormous
// buffer. The returned span points into sliceNoise_, which the next call resizes and overwrites.
std::span<const float> TerrainGenerator::SliceNoise(int x, int sizeZ) {
    const auto count = static_cast<size_t>(std::max(sizeZ, 0));
    slicePoints_.resize(count);
    sliceNoise_.resize(count);
    for (size_t z = 0; z < count; ++z) slicePoints_[z] = glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    Noise().CoherentNoise(slicePoints_, 1, 50, 0.5f, 2.0f, 0.9f, sliceNoise_);
    return sliceNoise_;
}

// Both curves are read at a fraction from 0 to just under 1 across the world. Noise of 0.2 gives a
// raw height of 20, and curve values of 0.5 and 0.5 turn it into 20 * 0.5 * 0.5 * 2 = 10.
void TerrainGenerator::CurveHeights(World& world, int x, const platform::AnimationCurve& curve, std::span<int> heights) {
    const std::span<const float> noise = SliceNoise(x, static_cast<int>(heights.size()));
    // The x factor is the same for the whole slice, so it is evaluated once outside the loop.
    const float curveX = curve.Evaluate(static_cast<float>(x) / static_cast<float>(world.WorldVisibleSizeX()));
    const auto sizeZ = static_cast<float>(world.WorldVisibleSizeZ());
    for (size_t z = 0; z < heights.size(); ++z) {
        const float curveZ = curve.Evaluate(static_cast<float>(z) / sizeZ);
        heights[z] = RoundToInt((noise[z] * 50.0f + 10.0f) * curveX * curveZ * 2.0f);
    }
}

void TerrainGenerator::PrepareDensities(int x, int z, int yBegin, int yEnd) {
    column_.x = x;
    column_.z = z;
    column_.yBegin = yBegin;
    // An end at or below the begin gives an empty column. Its x and z are still recorded, so
    // values of the previous column cannot be taken for this one.
    const size_t count = yEnd > yBegin ? static_cast<size_t>(yEnd - yBegin) : 0;
    column_.cells.resize(count);
    column_.values.resize(count);
    for (size_t n = 0; n < count; ++n) {
        column_.cells[n] = glm::vec3(static_cast<float>(x), static_cast<float>(yBegin + static_cast<int>(n)), static_cast<float>(z));
    }
    Noise().GetDensity(column_.cells, column_.values);
}

int TerrainGenerator::DensityAt(int x, int y, int z) {
    const int offset = y - column_.yBegin;
    // The buffer holds whichever column was prepared last, so x and z must match before the offset
    // means anything. With yBegin 2, y 16 reads value 14; a cell outside the range is sampled
    // singly instead.
    if (x == column_.x && z == column_.z && offset >= 0 && offset < static_cast<int>(column_.values.size())) {
        return column_.values[offset];
    }
    return Noise().GetDensity(glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}

void TerrainGenerator::FillFlatBase(World& world, float lightingHeight, const std::function<void(World&, int, int, int)>& column) {
    FloatGrid& heights = ChunkRenderer::WorldHeight();
    for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
        for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
            // The lighting grid is sized apart from this world, so cells it does not contain are
            // skipped while their blocks are still written.
            if (heights.Contains(x, z)) heights(x, z) = lightingHeight;
            for (int y = 0; y < world.WorldVisibleSizeY(); ++y) column(world, x, y, z);
        }
    }
}

void TerrainGenerator::OfferTree(int x, int y, int z) {
    // The table exists only after FillWorld has started; without it the offer is dropped.
    if (!_voxelProps) return;
    const auto tree = _voxelProps->find(VoxelProp::PropType::Tree);
    if (tree != _voxelProps->end()) tree->second->TryAdd(x, y, z);
}

void TerrainGenerator::SetBlock(World& world, int x, int y, int z, BlockType type) { world.Set(x, y, z, Block(type, x, y, z)); }

void TerrainGenerator::SetLitBlock(World& world, int x, int y, int z, BlockType type) {
    Block block(type, x, y, z);
    block.SetLight(Block::MaxLight);
    world.Set(x, y, z, block);
}

// The range tests come before the cast because converting an out-of-range float to int is
// undefined. They compare with 2^31, since INT_MAX itself has no exact float. Halves go to the
// even side: 2.5 gives 2 and 3.5 gives 4.
int TerrainGenerator::RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    // The default rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

platform::Routine TerrainGenerator::DrawProps(World& world) {
    if (!_createProps || !_voxelProps) {
        co_await platform::NextFrame();
        co_return;
    }
    LogInfo("Creating World Props");
    // A copy, so a generation run during the frames below cannot pull the props away.
    const PropTable props = *_voxelProps;
    // Tested before each prop, because the world may have gone during the previous prop's wait.
    const std::weak_ptr<const void> lifetime = world.Lifetime();
    for (const auto& [type, prop] : props) {
        if (lifetime.expired()) co_return;
        LogInfo(fmt::format("[Voxel] Creating {}", VoxelProp::Name(type)));
        prop->Draw(world);
        co_await platform::NextFrame();
    }
}

}  // namespace games::voxel
