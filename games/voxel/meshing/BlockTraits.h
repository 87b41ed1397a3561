#pragma once

#include <array>
#include <cstdint>

#include "games/voxel/world/BlockBase.h"
#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/BlockTypes.h"

namespace games::voxel {

// The catalogue's answers for the block types one pass of the mesher or the light meets, looked up
// once per type and pass (the catalogue may change between passes, never during one).
class BlockTraits {
public:
    struct Entry {
        const BlockBase* definition = nullptr;
        bool solid = false;
        bool water = false;
        // Solid or water: the mesher builds its faces.
        bool filled = false;
        bool hasModel = false;
    };

    // Forgets every answer; the next Get of each type asks the catalogue again.
    void Begin() {
        if (++generation_ == 0) {
            stamps_.fill(0);
            generation_ = 1;
        }
    }

    const Entry& Get(BlockType type) {
        const auto value = static_cast<uint8_t>(type);
        if (stamps_[value] != generation_) Fill(type);
        return entries_[value];
    }
    bool IsSolid(BlockType type) { return Get(type).solid; }
    // Neither solid nor water.
    bool IsOpen(BlockType type) { return !Get(type).filled; }

private:
    void Fill(BlockType type) {
        const auto value = static_cast<uint8_t>(type);
        const BlockBase& definition = BlockTypes::Lookup(type);
        Entry& entry = entries_[value];
        entry.definition = &definition;
        entry.solid = definition.IsSolid();
        entry.water = type == BlockType::Water;
        entry.filled = entry.solid || entry.water;
        entry.hasModel = !definition.Model().empty();
        stamps_[value] = generation_;
    }

    uint32_t generation_ = 1;
    std::array<uint32_t, 256> stamps_{};
    std::array<Entry, 256> entries_{};
};

}  // namespace games::voxel
