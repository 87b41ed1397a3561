/*
 * Recomputes sky light one column at a time on a copy. Load fills cells_ and an unedited twin, a
 * scan from the top edits cells_ through SetLight and SetType, and Commit carries the differences
 * to the world. UpdateArea also collects Light blocks on the way and, once its columns are
 * committed, lights around them directly in the world. Bind ties that list to one world, and it
 * outlasts the single pass.
 */
#include "games/voxel/meshing/SkyLight.h"

#include <algorithm>

#include "games/voxel/world/Block.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"

namespace games::voxel {

void SkyLight::Load(World& world, int x, int z) {
    height_ = world.WorldVisibleSizeY();
    cells_.resize(static_cast<size_t>(height_) + 1);
    original_.resize(cells_.size());
    for (int y = 0; y < height_; ++y) cells_[y] = {world.TypeAt(x, y, z), world.LightAt(x, y, z), false};
    // One extra entry above the top lets the scans look at y + 1 from the highest cell without a
    // range check.
    cells_[height_] = {BlockType::WorldBound, Block::MaxLight, false};
    std::copy(cells_.begin(), cells_.end(), original_.begin());
}

void SkyLight::SetLight(int y, int light) {
    if (y >= height_) return;  // the world's bound is shared: never written
    const auto clamped = static_cast<uint8_t>(std::clamp<int>(light, Block::MinLight, Block::MaxLight));
    Cell& cell = cells_[y];
    if (cell.light == clamped) return;
    cell.light = clamped;
    // Stays set even if a later call restores the old value: a cell going from MaxLight to
    // MinLight and back equals its original but still gets its chunk marked dirty in Commit.
    cell.touched = true;
}

void SkyLight::SetType(int y, BlockType type) {
    if (y >= height_) return;
    cells_[y].type = type;
}

void SkyLight::Commit(World& world, int x, int z) {
    for (int y = 0; y < height_; ++y) {
        const Cell& cell = cells_[y];
        const Cell& before = original_[y];
        if (cell.type != before.type) world.SetTypeAt(x, y, z, cell.type);
        if (cell.light != before.light) {
            world.SetLightAt(x, y, z, cell.light);
        } else if (cell.touched) {
            world.ChunkOfBlock(x, y, z)->SetDirty();
        }
    }
}

void SkyLight::UpdateColumn(World& world, int x, int z) {
    if (!world.Contains(x, 0, z)) return;
    traits_.Begin();
    Load(world, x, z);
    bool surfaceFound = false;
    for (int y = height_ - 1; y >= 0; --y) {
        if (IsFilled(y)) {
            // A filled cell under another filled cell (or under the bound) is not the surface.
            if (surfaceFound || !IsOpen(y + 1)) continue;
            // The scan runs downward, so the cell at y + 1 is already done and its new marker is
            // not turned back into Air.
            SetType(y + 1, BlockType::Height);
            SetLight(y + 1, Block::MaxLight);
            surfaceFound = true;
        } else {
            if (!surfaceFound) SetLight(y, Block::MaxLight);
            if (cells_[y].type == BlockType::Height) SetType(y, BlockType::Air);
        }
    }
    Commit(world, x, z);
}

void SkyLight::UpdateArea(World& world, Vector3i worldPos) {
    Bind(world);
    traits_.Begin();
    for (int x = worldPos.x - 5; x <= worldPos.x + 4; ++x) {
        for (int z = worldPos.z - 5; z <= worldPos.z + 4; ++z) {
            if (!world.Contains(x, 0, z)) continue;
            Load(world, x, z);
            bool surfaceFound = false;
            for (int y = height_ - 1; y >= 0; --y) {
                // Zero is clamped to MinLight. Darkening has to come before the tests, because the
                // branches below then raise this cell or the one above.
                SetLight(y, 0);
                const BlockType type = cells_[y].type;
                if (IsFilled(y)) {
                    if (type == BlockType::Light) MarkLightBlock(world, x, y, z);
                    if (!IsOpen(y + 1)) continue;
                    if (!surfaceFound) {
                        if (type == BlockType::Water) SetLight(y, Block::MaxLight);
                        SetType(y + 1, BlockType::Height);
                        SetLight(y + 1, Block::MaxLight);
                    }
                    // Applies at any depth, not just at the surface, so lava under an open cell in
                    // a cave also lights itself and that cell.
                    if (type == BlockType::Lava) {
                        SetLight(y, Block::MaxLight);
                        SetLight(y + 1, Block::MaxLight);
                    }
                    surfaceFound = true;
                } else {
                    if (!surfaceFound) SetLight(y, Block::MaxLight);
                    if (type == BlockType::Height) SetType(y, BlockType::Air);
                }
            }
            Commit(world, x, z);
        }
    }
    // Must wait until the columns are committed, since a column handled later would darken cells
    // that a block next to it had lit. Blocks met in earlier passes are lit again too, wherever
    // they lie.
    for (const Vector3i& position : lightBlocks_) LightAround(world, position);
}

void SkyLight::MarkLightBlock(World& world, int x, int y, int z) {
    const int64_t key = static_cast<int64_t>(world.ByteIndex(x, y, z));
    if (lightBlockKeys_.insert(key).second) lightBlocks_.push_back({x, y, z});
}

void SkyLight::LightAround(World& world, Vector3i p) {
    // A listed block may have been replaced since it was met; its entry stays but gives no light.
    if (world.TypeAt(p.x, p.y, p.z) != BlockType::Light) return;
    world.SetLightAt(p.x, p.y, p.z, Block::MaxLight);
    world.ChunkOfBlock(p.x, p.y, p.z)->SetDirty();
    for (int x = p.x - 2; x <= p.x + 2; ++x) {
        for (int y = p.y - 2; y <= p.y + 2; ++y) {
            for (int z = p.z - 2; z <= p.z + 2; ++z) {
                // Only the cell itself is tested, not the path to it, so light also reaches
                // non-solid cells behind a wall within the 5 x 5 x 5 cube.
                if (!world.Contains(x, y, z) || traits_.IsSolid(world.TypeAt(x, y, z))) continue;
                world.SetLightAt(x, y, z, Block::MaxLight);
                world.ChunkOfBlock(x, y, z)->SetDirty();
            }
        }
    }
}

void SkyLight::Bind(World& world) {
    if (world_ == &world) return;
    lightBlocks_.clear();
    lightBlockKeys_.clear();
    world_ = &world;
}

void SkyLight::Free() {
    lightBlocks_ = {};
    lightBlockKeys_ = {};
    cells_ = {};
    original_ = {};
    world_ = nullptr;
}

}  // namespace games::voxel
