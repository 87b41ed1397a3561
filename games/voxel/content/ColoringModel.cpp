/*
 * Turns rows of characters into a list of placed blocks, then writes them with the floor into a
 * byte string: three sizes, then a type byte and a light byte for each cell. Parse checks the form
 * of the content; WorldFile checks the fit, since the world's size is first known there. WorldFile
 * writes in passes that build on each other: floor and air, the model's blocks over them, and last
 * the markers, which need finished columns.
 */
#include "games/voxel/content/ColoringModel.h"

#include <cstdint>
#include <optional>

#include "games/voxel/content/BlockTypeNames.h"
#include "games/voxel/world/Block.h"

namespace games::voxel {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw platform::JsonError("the model: " + what); }

// The numbered block of a character, nothing for '.'.
std::optional<BlockType> CellOf(char c) {
    // Zero means that no range matched, so characters such as '0' or 'h' are rejected below. 'c'
    // gives 2 + 10 = 12 and so the type 11 places after the first numbered one.
    int number = 0;
    if (c == '.') return std::nullopt;
    if (c >= '1' && c <= '9') number = c - '0';
    if (c >= 'a' && c <= 'g') number = c - 'a' + 10;
    if (number == 0) Fail(std::string("'") + c + "' is neither '.' nor a number 1..9, a..g");
    return static_cast<BlockType>(Block::NumberedBlocksStart + number - 1);
}

Vector3i Offset(const platform::Json& value) {
    if (!value.is_array() || value.size() != 3) Fail("'at' is not [x, y, z]");
    for (const platform::Json& axis : value) {
        // Refusing negative offsets keeps every cell position at 0 or above, which is why
        // WorldFile tests only the upper bounds.
        if (!axis.is_number_integer() || axis.get<int>() < 0) Fail("'at' is not three whole numbers of 0 or more");
    }
    return {value[0].get<int>(), value[1].get<int>(), value[2].get<int>()};
}

void AppendInt32(std::string& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // The lowest byte goes first whatever the machine's byte order: 16 is written as 10 00 00 00
    // in hexadecimal.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

}  // namespace

ColoringModel ColoringModel::Parse(const platform::Json& json) {
    ColoringModel model;
    for (const platform::Json& name : platform::Require<platform::Json>(json, "floor")) {
        const std::optional<BlockType> type = name.is_string() ? BlockTypeNames::Parse(name.get<std::string>()) : std::nullopt;
        if (!type) Fail("the floor holds something that is no block type");
        model.floor_.push_back(*type);
    }
    const Vector3i at = Offset(platform::Require<platform::Json>(json, "at"));
    const platform::Json layers = platform::Require<platform::Json>(json, "layers");
    if (!layers.is_array()) Fail("'layers' is not a list");
    for (size_t y = 0; y < layers.size(); ++y) {
        if (!layers[y].is_array()) Fail("layer " + std::to_string(y) + " is not a list of rows");
        for (size_t z = 0; z < layers[y].size(); ++z) {
            const platform::Json& row = layers[y][z];
            if (!row.is_string()) Fail("a row of layer " + std::to_string(y) + " is not a text");
            const std::string cells = row.get<std::string>();
            for (size_t x = 0; x < cells.size(); ++x) {
                // Empty cells are not stored, so the floor or air already there stays. Rows may
                // differ in length: with an offset x of 5, "1.a" places blocks at x 5 and 7 only.
                if (const std::optional<BlockType> type = CellOf(cells[x])) {
                    const Vector3i position(at.x + static_cast<int>(x), at.y + static_cast<int>(y), at.z + static_cast<int>(z));
                    model.cells_.emplace_back(position, *type);
                }
            }
        }
    }
    return model;
}

std::string ColoringModel::WorldFile(Vector3i worldSize) const {
    const int sx = worldSize.x * 8;
    const int sy = worldSize.y * 8;
    const int sz = worldSize.z * 8;
    // At least one level must stay above the floor: a world 8 cells high takes up to 7 floor
    // layers.
    if (static_cast<int>(floor_.size()) >= sy) Fail("the floor fills the whole height of the world");
    // x runs fastest, then y, then z, after the 12 bytes of sizes. In an 8 x 8 x 8 world, cell (1,
    // 2, 3) is number 1 + 8 * (2 + 8 * 3) = 209 and starts at byte 430.
    const auto index = [&](int x, int y, int z) { return 12 + 2 * (static_cast<size_t>(x) + sx * (static_cast<size_t>(y) + sy * z)); };

    std::string bytes;
    AppendInt32(bytes, sx);
    AppendInt32(bytes, sy);
    AppendInt32(bytes, sz);
    // The index one past the last cell is also the total length, 1036 bytes for 8 x 8 x 8.
    bytes.resize(index(0, 0, sz), 0);
    const auto set = [&](int x, int y, int z, BlockType type, uint8_t light) {
        bytes[index(x, y, z)] = static_cast<char>(type);
        bytes[index(x, y, z) + 1] = static_cast<char>(light);
    };
    for (int z = 0; z < sz; ++z) {
        for (int y = 0; y < sy; ++y) {
            for (int x = 0; x < sx; ++x) {
                const bool floor = y < static_cast<int>(floor_.size());
                set(x, y, z, floor ? floor_[y] : BlockType::Air, floor ? Block::MinLight : Block::MaxLight);
            }
        }
    }
    for (const auto& [position, type] : cells_) {
        if (position.x >= sx || position.y >= sy || position.z >= sz) Fail("it does not fit the world");
        set(position.x, position.y, position.z, type, Block::MinLight);
    }
    // The open cell over the top block of each column marks the column's sky surface.
    for (int z = 0; z < sz; ++z) {
        for (int x = 0; x < sx; ++x) {
            // The scan comes down from the top, so gaps below an overhang get no marker. The cast
            // through uint8_t keeps type values above 127 from turning negative where char is
            // signed.
            int top = sy - 1;
            while (top >= 0 && static_cast<BlockType>(static_cast<uint8_t>(bytes[index(x, top, z)])) == BlockType::Air) --top;
            // A column filled to the top has no room for a marker and gets none. With its highest
            // block at y 4 the marker goes to y 5.
            if (top + 1 < sy) set(x, top + 1, z, BlockType::Height, Block::MaxLight);
        }
    }
    return bytes;
}

}  // namespace games::voxel
