/*
 * Spreads light between neighbouring cells on a padded copy of the world, then writes the raised
 * cells back. FloodArea fixes the copy's corner, which must happen before Load because IndexOf
 * works from it, and Flood and Spread then recurse through the copy by flat index. Each start cell
 * reads the copy as earlier floods left it, so the scan order is part of the result.
 */
#include "games/voxel/meshing/LightFlood.h"

#include <algorithm>

#include "games/voxel/world/World.h"

namespace games::voxel {

void LightFlood::Load(World& world) {
    const int sx = world.WorldVisibleSizeX();
    const int sy = world.WorldVisibleSizeY();
    const int sz = world.WorldVisibleSizeZ();
    const size_t size = static_cast<size_t>(Width) * Width * (sy + 2 * Reach);
    lights_.assign(size, Block::MaxLight);
    // Everything begins as Stop and only cells inside the world are overwritten below, so a step
    // past a side, the top or the bottom ends without a bounds check.
    flags_.assign(size, Stop);

    const std::span<const uint8_t> bytes = world.WorldInBytes();
    stops_.fill(NotRead);
    const int xBegin = std::max(x0_, 0);
    const int xEnd = std::min(x0_ + Width, sx);
    if (xBegin >= xEnd) return;
    for (int y = 0; y < sy; ++y) {
        for (int z = std::max(z0_, 0); z < std::min(z0_ + Width, sz); ++z) {
            const uint8_t* cell = bytes.data() + world.ByteIndex(xBegin, y, z);
            int index = IndexOf(xBegin, y, z);
            for (int x = xBegin; x < xEnd; ++x, cell += World::SizeOfBlockInBytes, ++index) {
                lights_[index] = std::max(cell[1], Block::MinLight);
                flags_[index] = StopOf(cell[0]);
            }
        }
    }
}

uint8_t LightFlood::StopOf(uint8_t value) {
    uint8_t& stop = stops_[value];
    if (stop == NotRead) {
        const auto type = static_cast<BlockType>(value);
        stop = type == BlockType::WorldBound || type == BlockType::Unknown || traits_.IsSolid(type) ? Stop : 0;
    }
    return stop;
}

void LightFlood::Flood(int index, int x, int y, int z, uint8_t light, bool firstStep) {
    const uint8_t flags = flags_[index];
    if ((flags & (Stop | Visited)) != 0) return;
    const uint8_t old = lights_[index];
    if (!firstStep) {
        light = static_cast<uint8_t>(light - StepLoss);
        // A start cell at 204 gives its neighbour 153, that one gives 102, and the next would get
        // 51, below LeastRaise, so the flood ends.
        if (light < LeastRaise || light <= old) return;
        flags_[index] = flags | Visited | Changed;
        lights_[index] = light;
        if ((flags & Changed) == 0) changed_.push_back(index);
        raised_.push_back({x, y, z});
    }
    Spread(index + Layer, x, y + 1, z, light);
    Spread(index - Layer, x, y - 1, z, old);
    Spread(index + Width, x, y, z + 1, light);
    Spread(index - Width, x, y, z - 1, light);
    Spread(index + 1, x + 1, y, z, light);
    Spread(index - 1, x - 1, y, z, light);
    // Unmarking lets a later path with more light raise this cell again. Changed stays set, so
    // changed_ keeps one entry per cell while raised_ gains one per raise.
    flags_[index] &= static_cast<uint8_t>(~Visited);
}

void LightFlood::FloodArea(World& world, Vector3i worldPos) {
    raised_.clear();
    changed_.clear();
    traits_.Begin();
    x0_ = worldPos.x - 6 - Reach;
    z0_ = worldPos.z - 6 - Reach;
    Load(world);

    // The topmost layer starts no flood, though light can still spread into it.
    const int top = world.WorldVisibleSizeY() - 2;
    for (int x = worldPos.x - 6; x <= worldPos.x + 5; ++x) {
        for (int z = worldPos.z - 6; z <= worldPos.z + 5; ++z) {
            if (!world.Contains(x, 0, z)) continue;
            for (int y = top; y >= 0; --y) {
                const int index = IndexOf(x, y, z);
                Flood(index, x, y, z, lights_[index], true);
            }
        }
    }

    for (int index : changed_) {
        // Undoes IndexOf: 2043 is layer 5, so y = 1, and the remainder 43 is row 2 and column 3
        // from the corner.
        const int y = index / Layer - Reach;
        const int z = index % Layer / Width + z0_;
        const int x = index % Width + x0_;
        world.SetLightAt(x, y, z, lights_[index]);
    }
}

void LightFlood::Free() {
    lights_ = {};
    flags_ = {};
    changed_ = {};
    raised_ = {};
}

}  // namespace games::voxel
