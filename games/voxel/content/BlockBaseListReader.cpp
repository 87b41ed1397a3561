/*
 * Turns a JSON list of block definitions into a BlockBaseList, entry by entry and in the list's
 * order. Read resolves the type's name, Definition fills in flags, templates and texture corners,
 * and TileCorner checks and scales a single tile. The first fault throws through Fail, so a caller
 * gets either the complete list or an exception.
 */
#include "games/voxel/content/BlockBaseListReader.h"

#include <optional>
#include <string>

#include "games/voxel/content/BlockTypeNames.h"

namespace games::voxel {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw platform::JsonError(what); }

// The lower-left texture coordinate of the tile under key, or nothing when the key is absent.
std::optional<glm::vec2> TileCorner(const platform::Json& block, const char* key, const std::string& what) {
    // An absent key is not an error here, because only Definition knows whether another key covers
    // the face. A key that is present but malformed throws, even for a block that is not drawn.
    const platform::Json* tile = platform::json_detail::Find(block, key);
    if (tile == nullptr) return std::nullopt;
    if (!tile->is_array() || tile->size() != 2 || !(*tile)[0].is_number_integer() || !(*tile)[1].is_number_integer())
        Fail(what + ": '" + key + "' is not a tile [column, row]");
    const int column = (*tile)[0].get<int>();
    const int row = (*tile)[1].get<int>();
    constexpr int kTiles = BlockBaseListReader::kTiles;
    if (column < 0 || column >= kTiles || row < 0 || row >= kTiles) Fail(what + ": '" + key + "' lies outside the 8 x 8 atlas");
    // Dividing by the atlas width gives a fraction of the texture: tile [2, 5] becomes (0.25,
    // 0.625).
    return glm::vec2(static_cast<float>(column), static_cast<float>(row)) / static_cast<float>(kTiles);
}

std::shared_ptr<BlockBase> Definition(const platform::Json& block, BlockType type, const std::string& what) {
    auto definition = std::make_shared<BlockBase>(BlockTypeNames::Name(type));
    definition->_isSolid = platform::ValueOr<bool>(block, "solid", false);
    definition->_indestructible = platform::ValueOr<bool>(block, "indestructible", false);
    definition->_createParticle = platform::ValueOr<std::string>(block, "create", "");
    definition->_destroyParticle = platform::ValueOr<std::string>(block, "destroy", "");
    definition->_model = platform::ValueOr<std::string>(block, "model", "");

    const std::optional<glm::vec2> all = TileCorner(block, "tile", what);
    const std::optional<glm::vec2> top = TileCorner(block, "top", what);
    const std::optional<glm::vec2> bottom = TileCorner(block, "bottom", what);
    const std::optional<glm::vec2> sides = TileCorner(block, "sides", what);
    // Water counts as drawn even when it is not flagged solid, so it needs its tiles too.
    const bool drawn = definition->_isSolid || type == BlockType::Water;
    // This runs before the fallbacks below, so the zero corner can only reach blocks that are not
    // drawn. A solid block with just "top" and "sides" fails for its bottom, while "tile" alone is
    // enough.
    if (drawn && (!(top || all) || !(bottom || all) || !(sides || all))) Fail(what + " is drawn but lacks a tile for a face");
    const glm::vec2 none(0.0f);
    // A face's own key wins over "tile": with "tile" [1, 0] and "top" [2, 0], the top uses column
    // 2 and the other faces column 1.
    definition->_textureTopUV = top.value_or(all.value_or(none));
    definition->_textureBottomUV = bottom.value_or(all.value_or(none));
    definition->_textureSideUV = sides.value_or(all.value_or(none));
    definition->_textureUV = definition->_textureSideUV;
    return definition;
}

}  // namespace

std::shared_ptr<BlockBaseList> BlockBaseListReader::Read(const platform::Json& json) {
    const platform::Json blocks = platform::Require<platform::Json>(json, "blocks");
    if (!blocks.is_array()) Fail("'blocks' is not a list");
    auto list = std::make_shared<BlockBaseList>();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const platform::Json& block = blocks[i];
        if (!block.is_object()) Fail("block " + std::to_string(i) + " is not an object");
        const std::string name = platform::Require<std::string>(block, "type");
        const std::optional<BlockType> type = BlockTypeNames::Parse(name);
        if (!type) Fail("block " + std::to_string(i) + ": '" + name + "' is no block type");
        // Duplicates are not filtered: a type listed twice gets two entries, in the order of the
        // content.
        list->_list.push_back({*type, Definition(block, *type, "the block '" + name + "'")});
    }
    return list;
}

}  // namespace games::voxel
