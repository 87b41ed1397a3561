#pragma once

#include <array>
#include <memory>

#include "games/voxel/world/BlockBase.h"
#include "games/voxel/world/BlockBaseList.h"
#include "games/voxel/world/BlockType.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"

namespace games::voxel {

// The scene's block catalogue: maps every block type to its definition. It becomes Instance when it
// wakes and stops being it when destroyed; one frame after its start it fills itself from the
// selected world's block list (BaseWorldController::WorldData). A type the list did not fill, and
// every unnamed byte, reads as the Unknown entry; without an Unknown entry, as the built-in empty
// definition (not solid, destructible, no tiles, particles or model). Look-ups are one table read.
class BlockTypes : public platform::Component {
public:
    static BlockTypes* Instance() { return instance_; }
    // The live catalogue's entry, or the empty definition when no catalogue lives.
    static const BlockBase& Lookup(BlockType type) {
        return instance_ ? *instance_->lookup_[static_cast<uint8_t>(type)] : EmptyDefinition();
    }
    static const BlockBase& EmptyDefinition();

    BlockTypes();

    void Construct(logger::TbLogger& logger);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Never fails: see the class comment.
    const BlockBase& GetBlockType(BlockType type) const { return *lookup_[static_cast<uint8_t>(type)]; }
    // The entry of a numbered or painted type (128..159); the Unknown entry for any other value.
    const BlockBase& GetNumberBlock(int number) const;
    // Fills the entries from the selected world's list; logs "[BlockTypes] blockBaseList unavailable"
    // at error level and fills nothing when there is none.
    void ResolveBlockBaseList();
    // Walks the list in order and stores each item's definition in the entry of its type; a later item
    // of a type replaces an earlier one; an item of an unnamed type fills the Unknown entry; an item
    // without a definition empties its entry.
    void CreateBlockBaseList(const BlockBaseList& list);

private:
    platform::Routine ResolveNextFrame();
    void RebuildLookup();

    static inline BlockTypes* instance_ = nullptr;

    logger::TbLogger* logger_ = nullptr;
    // One slot per byte value; only named values and Unknown are filled.
    std::array<std::shared_ptr<const BlockBase>, 256> slots_{};
    std::array<const BlockBase*, 256> lookup_{};
};

}  // namespace games::voxel
