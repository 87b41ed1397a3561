/*
 * Turns a parsed level layout into game objects under one parent. BuildTiles sets the grid size on
 * the Board, works out each tile's position and passes it to BuildTile, which adds the picture,
 * physics parts, Node and Tile. One sprite cache lives for the whole build, so tiles that look
 * alike share pictures, and the object's own rotation supplies the turn. The layout is used as
 * given, so its openings must already match each tile's rotation.
 */
#include "games/pipoloop/levels/BoardBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/pipoloop/PipoloopContent.h"
#include "games/pipoloop/board/Board.h"
#include "games/pipoloop/board/Node.h"
#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "games/pipoloop/board/Tile.h"
#include "games/pipoloop/levels/TilePainter.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/SpriteRenderer.h"

namespace games::pipoloop {
namespace {

constexpr float kIconShare = 0.62f;  // of a tile's side

// The tile pictures of one shape in its two looks.
struct TileSprites {
    std::shared_ptr<platform::Sprite> normal;
    std::shared_ptr<platform::Sprite> lit;
};

// Tiles of one shape and fixedness share their pictures, painted at rotation 0: each tile's own
// turn shows the rest.
class TileSpriteCache {
public:
    explicit TileSpriteCache(float side) : side_(side) {}

    // The key leaves out the side because one cache serves one side only. The returned reference
    // stays good while later tiles add entries, since std::map does not move its elements.
    const TileSprites& For(const TileLayout& tile) {
        std::vector<int32_t> base;
        // Undoes the tile's turn by completing the circle: a corner at rotation 1 has openings 1
        // and 2, and three more turns bring them back to 0 and 1.
        for (int32_t code : tile.openings) base.push_back(PipeDirections::Turned(code, PipeDirections::kCount - tile.rotation));
        // Openings come in the file's order, so without sorting the same shape could end up under
        // several keys.
        std::sort(base.begin(), base.end());
        auto [entry, added] = sprites_.try_emplace({std::move(base), tile.isFixed});
        if (added) {
            // The list is read back from the map's key because `base` has been moved from by now.
            const std::vector<int32_t>& openings = entry->first.first;
            entry->second = {TilePainter::Paint(openings, {tile.isFixed, false}, side_),
                             TilePainter::Paint(openings, {tile.isFixed, true}, side_)};
        }
        return entry->second;
    }

private:
    float side_;
    std::map<std::pair<std::vector<int32_t>, bool>, TileSprites> sprites_;
};

// The start shows a water drop and each goal a flower, upright whatever the tile's turn.
void AddIcon(platform::GameObject& tileObject, const TileLayout& tile, float side) {
    const char* picture = tile.isStartNode ? "Pipoloop/Water" : tile.isGoalNode ? "Pipoloop/Flower" : nullptr;
    if (!picture) return;
    platform::GameObject& icon = tileObject.AddChild("Icon");
    icon.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    // Cancels the parent's turn: at rotation 1 the tile stands at -90 degrees and the icon at +90,
    // which leaves it upright.
    icon.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(tile.rotation)});
    auto& renderer = icon.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = PipoloopContent::WorldPicture(picture, side * kIconShare);
    renderer.sortingOrder = 2;
}

void BuildTile(platform::GameObject& tiles, const TileLayout& tile, glm::vec2 position, float side, TileSpriteCache& pictures) {
    platform::GameObject& object =
        tiles.AddChild("Tile " + std::to_string(tile.cell.column) + "," + std::to_string(tile.cell.row) + " " + tile.type);
    object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    // A negative angle turns clockwise, so the painted arm of code 0 (right) points down after one
    // turn, which is code 1. This keeps the picture in step with the turned openings given to
    // Node.
    object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f * static_cast<float>(tile.rotation)});
    const TileSprites& sprites = pictures.For(tile);
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = sprites.normal;
    renderer.sortingOrder = 1;
    object.AddComponent<platform::BoxCollider2D>().size = {side, side};
    object.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
    object.AddComponent<gamesframework::TBTag>().tagTB = PipoloopGameLogic::kTileTag;

    auto& node = object.AddComponent<Node>();
    // These codes already include the rotation and must not be turned again. Their order is kept
    // too, because the start's first opening matters.
    node.connections = tile.openings;
    node.column = tile.cell.column;
    node.row = tile.cell.row;
    node.isStartNode = tile.isStartNode;
    node.isGoalNode = tile.isGoalNode;

    auto& pipe = object.AddComponent<Tile>();
    pipe.type = tile.type;
    pipe.isFixed = tile.isFixed;
    pipe.normalSprite = sprites.normal;
    pipe.highlitedSprite = sprites.lit;
    AddIcon(object, tile, side);
}

}  // namespace

void BuildTiles(platform::GameObject& tiles, const LevelLayout& level, float side) {
    const auto columns = static_cast<float>(level.columns);
    const auto rows = static_cast<float>(level.rows);
    tiles.AddComponent<Board>().mapSize = {columns, rows};
    TileSpriteCache pictures(side);
    for (const TileLayout& tile : level.tiles) {
        // Offsets are counted from the middle of the grid. With 4 columns, 3 rows and side 2, cell
        // (0, 0) lands at x = (0 - 1.5) * 2 = -3 and y = (1 - 0) * 2 = 2. The row is subtracted
        // because y grows upwards while rows run down.
        const glm::vec2 position{(static_cast<float>(tile.cell.column) - (columns - 1.0f) / 2.0f) * side,
                                 ((rows - 1.0f) / 2.0f - static_cast<float>(tile.cell.row)) * side};
        BuildTile(tiles, tile, position, side, pictures);
    }
}

}  // namespace games::pipoloop
