/*
 * Keeps the catalogue that turns a block byte into its definition. Slots own the definitions
 * supplied by the chosen world's list, and a table of plain pointers is rebuilt from them with
 * each gap filled, so a look-up needs no null test. The table is usable from construction, and the
 * world's list is read one frame after Start.
 */
#include "games/voxel/world/BlockTypes.h"

#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/Block.h"
#include "platform/core/Waits.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

const BlockBase& BlockTypes::EmptyDefinition() {
    // Lives until the program ends, so table entries may point to it without owning it.
    static const BlockBase empty("Empty");
    return empty;
}

BlockTypes::BlockTypes() { RebuildLookup(); }

void BlockTypes::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void BlockTypes::Awake() { instance_ = this; }

void BlockTypes::Start() { StartCoroutine(ResolveNextFrame()); }

void BlockTypes::OnDestroy() {
    // Another catalogue may have registered itself since, and its registration must survive this
    // one's end.
    if (instance_ == this) instance_ = nullptr;
}

platform::Routine BlockTypes::ResolveNextFrame() {
    co_await platform::NextFrame();
    ResolveBlockBaseList();
}

const BlockBase& BlockTypes::GetNumberBlock(int number) const {
    const int unknown = static_cast<int>(BlockType::Unknown);
    // 128 to 159 pass; 127, 160 or a negative number gets the Unknown entry, which also keeps the
    // index in range.
    const bool numberedOrPainted = number >= Block::NumberedBlocksStart && number < Block::ColorBlocksEnd;
    return *lookup_[numberedOrPainted ? number : unknown];
}

void BlockTypes::ResolveBlockBaseList() {
    const std::shared_ptr<const voxel::WorldData>& worldData = BaseWorldController::WorldData();
    if (!worldData || !worldData->BlockBaseListAsset()) {
        static constexpr const char* message = "[BlockTypes] blockBaseList unavailable";
        if (logger_ != nullptr) {
            logger_->LogError(message);
        } else {
            platform::EngineLog::Error(message);
        }
        // The table stays as it was, so look-ups still get a definition.
        return;
    }
    CreateBlockBaseList(*worldData->BlockBaseListAsset());
}

void BlockTypes::CreateBlockBaseList(const BlockBaseList& list) {
    for (const BlockBaseList::BlockBaseListItem& item : list.List()) {
        const auto value = static_cast<uint8_t>(item.Type());
        // A later item for the same type replaces an earlier one. An unnamed value such as 50 goes
        // to the Unknown slot and so becomes the fallback for kinds without a definition.
        slots_[IsNamedBlockType(value) ? value : static_cast<uint8_t>(BlockType::Unknown)] = item.GetBlockBase();
    }
    // Replacing a slot can free the definition the table still points to, so the rebuild must come
    // before the next look-up.
    RebuildLookup();
}

void BlockTypes::RebuildLookup() {
    const BlockBase* unknown = slots_[static_cast<uint8_t>(BlockType::Unknown)].get();
    if (unknown == nullptr) unknown = &EmptyDefinition();
    for (size_t value = 0; value < lookup_.size(); ++value) {
        const BlockBase* entry = IsNamedBlockType(static_cast<uint8_t>(value)) ? slots_[value].get() : nullptr;
        lookup_[value] = entry != nullptr ? entry : unknown;
    }
}

}  // namespace games::voxel
