/*
 * Rewrites block types across the whole drawing, counts its numbered blocks and restores it from a
 * file. The edits share one cell walk and one write helper: a rule maps the old type to a new one,
 * and only a real change is written and marks its chunk. Restoring checks the file's header before
 * it touches a block, then copies numbered and colour types cell by cell.
 */
#include "games/voxel/world/ColoringBlockEdits.h"

#include <fmt/format.h>

#include <cassert>
#include <string>

#include "games/voxel/world/Block.h"
#include "games/voxel/world/World.h"
#include "logger/TbLogger.h"

namespace games::voxel {
namespace {

// Numbered and colour blocks lie 16 apart.
constexpr int kNumberToColor = Block::ColorBlocksStart - Block::NumberedBlocksStart;

bool IsNumbered(BlockType type) {
    const int value = static_cast<int>(type);
    return value >= Block::NumberedBlocksStart && value <= Block::NumberedBlocksEnd;
}

bool IsColor(BlockType type) {
    const int value = static_cast<int>(type);
    return value >= Block::ColorBlocksStart && value < Block::ColorBlocksEnd;
}

// Callers check the range first, since the shift itself does not: 130 + 16 gives 146, and 146 - 16
// gives 130 again.
BlockType Shifted(BlockType type, int by) { return static_cast<BlockType>(static_cast<int>(type) + by); }

// An extent of the world file: a little-endian 32-bit integer with its sign bit cleared.
int32_t ReadExtent(const uint8_t* in) {
    // Collecting the bits unsigned keeps the shift by 24 and the mask clear of the sign: bytes 10
    // 00 00 80 (hex) form 0x80000010, which reads as 16.
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(bits & 0x7fffffffu);
}

}  // namespace

int ColoringBlockEdits::ColorToNumber() {
    return Rewrite([](BlockType type) { return IsColor(type) ? Shifted(type, -kNumberToColor) : type; });
}

int ColoringBlockEdits::SwapNumbersAndColors() {
    // Each cell is tested and shifted once within a single pass, so 128 becomes 144 and 144
    // becomes 128. Two separate passes would turn the first pass's results back.
    return Rewrite([](BlockType type) {
        if (IsColor(type)) return Shifted(type, -kNumberToColor);
        return IsNumbered(type) ? Shifted(type, kNumberToColor) : type;
    });
}

int ColoringBlockEdits::RemoveNumbered() {
    return Rewrite([](BlockType type) { return IsNumbered(type) ? BlockType::Air : type; });
}

int ColoringBlockEdits::RemoveLights() {
    return Rewrite([](BlockType type) { return type == BlockType::Light ? BlockType::Air : type; });
}

void ColoringBlockEdits::AddNumberedBlockCounts(std::vector<int32_t>& counts) const {
    // One flag per number, so a number that occurs in many cells is named once in the warning.
    std::vector<bool> skipped(Block::NumberedBlocksEnd - Block::NumberedBlocksStart + 1, false);
    VisitCells([&](int x, int y, int z) {
        const BlockType type = world_.TypeAt(x, y, z);
        if (!IsNumbered(type)) return true;
        const auto index = static_cast<size_t>(static_cast<int>(type) - Block::NumberedBlocksStart);
        // The counts are added to, not reset. With three entries, type 130 (index 2) is counted
        // and type 131 (index 3) is skipped.
        if (index < counts.size()) {
            ++counts[index];
        } else {
            skipped[index] = true;
        }
        return true;
    });
    std::string numbers;
    for (size_t index = 0; index < skipped.size(); ++index) {
        if (skipped[index]) numbers += (numbers.empty() ? "" : ", ") + std::to_string(index + 1);
    }
    if (!numbers.empty()) {
        logger_.LogWarning(fmt::format("[VoxelColoring] the drawing has {} colours; numbered blocks of number {} are not counted",
                                       counts.size(), numbers));
    }
}

bool ColoringBlockEdits::RestoreFromWorldFile(std::span<const uint8_t> file) {
    // This must come before the reads below, which take 12 bytes without a check of their own, and
    // before the subspan, whose offset may not exceed the size.
    if (file.size() < World::HeaderSizeInBytes) {
        logger_.LogInfo(fmt::format("[VoxelColoring] Reset Exception: {}", "the world file is shorter than its 12-byte header"));
        return false;
    }
    const int32_t sx = ReadExtent(file.data());
    const int32_t sy = ReadExtent(file.data() + 4);
    const int32_t sz = ReadExtent(file.data() + 8);
    if (sx != world_.WorldVisibleSizeX() || sy != world_.WorldVisibleSizeY() || sz != world_.WorldVisibleSizeZ()) {
        logger_.LogWarning(
            fmt::format("[VoxelColoring] the drawing's model is {} x {} x {} blocks and the world {} x {} x {}; it is not restored", sx, sy,
                        sz, world_.WorldVisibleSizeX(), world_.WorldVisibleSizeY(), world_.WorldVisibleSizeZ()));
        return false;
    }
    const std::span<const uint8_t> blocks = file.subspan(World::HeaderSizeInBytes);
    return VisitCells([&](int x, int y, int z) {
        const size_t index = world_.ByteIndex(x, y, z);
        // The length is checked per cell, not up front, so a short file still restores the cells
        // that come before its end.
        if (index >= blocks.size()) {
            logger_.LogInfo(
                fmt::format("[VoxelColoring] Reset Exception: {}",
                            fmt::format("the world file ends after {} block bytes, before block ({}, {}, {})", blocks.size(), x, y, z)));
            return false;
        }
        const auto type = static_cast<BlockType>(blocks[index]);
        // Cells for which the file holds some other type are left as they are, even if the world
        // has a numbered block there. Equal types are skipped so that their chunks are not marked
        // for nothing.
        if ((IsNumbered(type) || IsColor(type)) && world_.TypeAt(x, y, z) != type) SetType(x, y, z, type);
        return true;
    });
}

int ColoringBlockEdits::Rewrite(const std::function<BlockType(BlockType)>& rewrite) {
    int changed = 0;
    VisitCells([&](int x, int y, int z) {
        const BlockType type = world_.TypeAt(x, y, z);
        const BlockType rewritten = rewrite(type);
        if (rewritten != type) {
            SetType(x, y, z, rewritten);
            ++changed;
        }
        return true;
    });
    return changed;
}

// A false from the visitor leaves all three loops at once, and that result becomes the return
// value of RestoreFromWorldFile.
bool ColoringBlockEdits::VisitCells(const std::function<bool(int, int, int)>& visit) const {
    for (int z = 0; z < world_.WorldVisibleSizeZ(); ++z) {
        for (int y = 0; y < world_.WorldVisibleSizeY(); ++y) {
            for (int x = 0; x < world_.WorldVisibleSizeX(); ++x) {
                if (!visit(x, y, z)) return false;
            }
        }
    }
    return true;
}

// The cell must lie inside a chunk, because the chunk pointer is used right after the write.
// Marking is needed here since World::SetTypeAt does not mark the chunk itself when the cell has
// no cached record.
void ColoringBlockEdits::SetType(int wx, int wy, int wz, BlockType type) {
    world_.SetTypeAt(wx, wy, wz, type);
    Chunk* chunk = world_.ChunkOfBlock(wx, wy, wz);
    assert(chunk != nullptr);
    chunk->SetDirty();
}

}  // namespace games::voxel
