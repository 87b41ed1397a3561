/*
 * Parses a level's JSON into a LevelLayout in a fixed order: grid, tiles, start, goals. Each step
 * relies on the one before, since tiles are checked against the grid, and the start and goals are
 * looked up among the accepted tiles. Faults have two weights: Refuse logs an error and gives up
 * the level, while Log writes a warning and only the tile or goal at hand is dropped. A JsonError
 * follows the same split, depending on whether ReadTile or Read catches it.
 */
#include "games/pipoloop/levels/LevelFile.h"

#include <algorithm>
#include <string>

#include "games/pipoloop/levels/PipeShapes.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"

namespace games::pipoloop {
namespace {

using PipeDirections::Cell;
using platform::Json;

class LevelReader {
public:
    explicit LevelReader(std::string_view name) : name_(name) {}

    std::optional<LevelLayout> Read(std::string_view text) {
        std::string error;
        const std::optional<Json> root = platform::TryParseJson(text, &error);
        if (!root) return Refuse("it is not JSON: " + error);
        try {
            return ReadLevel(*root);
        } catch (const platform::JsonError& bad) {
            // Only errors from the level's own fields arrive here; those raised inside a tile are
            // caught in ReadTile.
            return Refuse(bad.what());
        }
    }

private:
    std::optional<LevelLayout> ReadLevel(const Json& root) {
        if (!root.is_object()) return Refuse("it is not a JSON object");
        LevelLayout level;
        level.columns = platform::Require<int>(root, "columns");
        level.rows = platform::Require<int>(root, "rows");
        // This has to pass before the tiles are read, because OnBoard compares against these
        // sizes. It also keeps zero out of the later divisions by columns and rows.
        if (!OnSide(level.columns) || !OnSide(level.rows)) {
            return Refuse("the grid " + std::to_string(level.columns) + " x " + std::to_string(level.rows) + " is not within 1.." +
                          std::to_string(LevelFile::kMaxSide) + " on each side");
        }
        const Json tiles = platform::Require<Json>(root, "tiles");
        if (!tiles.is_array()) return Refuse("'tiles' is not a list");
        for (size_t index = 0; index < tiles.size(); ++index) ReadTile(tiles[index], index, level);

        const std::optional<Cell> start = ReadCell(platform::Require<Json>(root, "start"), "start");
        // The pointer leads into level.tiles, so it may be taken only once all tiles have been
        // added; a later push_back could move them and leave it dangling. Bounds need no check
        // here, since a cell off the board has no tile to find.
        TileLayout* startTile = start ? TileAt(level, *start) : nullptr;
        if (startTile == nullptr) return Refuse("no tile stands on the start cell");
        // A "block" has no openings and so can never be the start.
        if (startTile->openings.empty()) return Refuse("the start tile has no openings");
        startTile->isStartNode = true;

        // A level without goals is accepted, with an empty list standing in for the missing field.
        const Json goals = platform::ValueOr<Json>(root, "goals", Json::array());
        if (!goals.is_array()) return Refuse("'goals' is not a list");
        for (const Json& goal : goals) {
            const std::optional<Cell> cell = ReadCell(goal, "goal");
            TileLayout* tile = cell ? TileAt(level, *cell) : nullptr;
            // A goal listed twice passes and merely sets the same flag again.
            if (tile == nullptr || tile == startTile) {
                Log("the goal " + platform::DumpJson(goal) + " is not on a tile other than the start; skipped");
                continue;
            }
            tile->isGoalNode = true;
        }
        return level;
    }

    // Adds the tile to the level only after every check has passed, so a skipped tile leaves its
    // cell free for a later one.
    void ReadTile(const Json& source, size_t index, LevelLayout& level) {
        const std::string label = "the tile " + std::to_string(index);
        if (!source.is_object()) {
            Log(label + " is not an object; skipped");
            return;
        }
        try {
            TileLayout tile;
            tile.type = platform::Require<std::string>(source, "type");
            tile.cell = {platform::Require<int>(source, "column"), platform::Require<int>(source, "row")};
            tile.rotation = platform::ValueOr<int>(source, "rotation", 0);
            tile.isFixed = platform::ValueOr<bool>(source, "fixed", false);
            const std::string where = label + " (" + tile.type + " at column " + std::to_string(tile.cell.column) + ", row " +
                                      std::to_string(tile.cell.row) + ")";
            if (!OnBoard(level, tile.cell)) return Log(where + " lies outside the board; skipped");
            // The first accepted tile keeps the cell.
            if (TileAt(level, tile.cell) != nullptr) return Log(where + " is on a cell that is taken; skipped");
            const PipeShapes::Shape* shape = PipeShapes::Find(tile.type);
            if (shape == nullptr) return Log(where + " has an unknown type; skipped");
            // Checked before the rotation is used to turn codes, both in Agree and later when the
            // board's pictures are chosen.
            if (tile.rotation < 0 || tile.rotation >= PipeDirections::kCount) return Log(where + " has a rotation outside 0..3; skipped");
            // Leaving the openings out works only for a "block"; for other shapes the empty list
            // fails the comparison below.
            tile.openings = ReadOpenings(platform::ValueOr<Json>(source, "openings", Json::array()));
            if (!Agree(tile.openings, *shape, tile.rotation)) return Log(where + " has openings that disagree with its rotation; skipped");
            level.tiles.push_back(std::move(tile));
        } catch (const platform::JsonError& bad) {
            Log(label + ": " + bad.what() + "; skipped");
        }
    }

    static std::vector<int32_t> ReadOpenings(const Json& source) {
        // Thrown errors are caught in ReadTile, so a malformed list costs one tile and not the
        // level.
        if (!source.is_array()) throw platform::JsonError("'openings' is not a list");
        std::vector<int32_t> openings;
        for (const Json& code : source) {
            if (!code.is_number_integer()) throw platform::JsonError("'openings' holds a value that is not a whole number");
            openings.push_back(code.get<int32_t>());
        }
        return openings;
    }

    // The same codes as the shape's openings turned, each once.
    static bool Agree(const std::vector<int32_t>& openings, const PipeShapes::Shape& shape, int rotation) {
        // Equal sizes plus exactly one match per turned code rule out duplicates and strays. A
        // corner at rotation 1 needs 1 and 2: [2, 1] passes, [1, 1] fails because 1 occurs twice,
        // and [0, 1] fails because 2 is absent.
        if (openings.size() != shape.openings.size()) return false;
        for (int32_t base : shape.openings) {
            if (std::count(openings.begin(), openings.end(), PipeDirections::Turned(base, rotation)) != 1) return false;
        }
        return true;
    }

    // Checks the form of the pair only, not whether it lies on the board. The caller decides what
    // a bad cell means: a refused level for the start, a skipped entry for a goal.
    std::optional<Cell> ReadCell(const Json& source, const std::string& what) {
        if (!source.is_array() || source.size() != 2 || !source[0].is_number_integer() || !source[1].is_number_integer()) {
            Log("the " + what + " " + platform::DumpJson(source) + " is not a [column, row] pair");
            return std::nullopt;
        }
        return Cell{source[0].get<int>(), source[1].get<int>()};
    }

    static bool OnSide(int count) { return count >= 1 && count <= LevelFile::kMaxSide; }
    static bool OnBoard(const LevelLayout& level, Cell cell) {
        return cell.column >= 0 && cell.column < level.columns && cell.row >= 0 && cell.row < level.rows;
    }
    static TileLayout* TileAt(LevelLayout& level, Cell cell) {
        auto found = std::find_if(level.tiles.begin(), level.tiles.end(), [cell](const TileLayout& tile) { return tile.cell == cell; });
        return found == level.tiles.end() ? nullptr : &*found;
    }

    void Log(const std::string& line) const { platform::EngineLog::Warning("[LevelFile] " + std::string(name_) + ": " + line); }
    // Returns the empty result so that a caller can log and leave in one statement.
    std::optional<LevelLayout> Refuse(const std::string& why) const {
        platform::EngineLog::Error("[LevelFile] " + std::string(name_) + " is refused: " + why);
        return std::nullopt;
    }

    // A view, not a copy: the text must outlive the reader, which holds for Parse because its
    // reader lasts only for that call.
    std::string_view name_;
};

}  // namespace

std::optional<LevelLayout> LevelFile::Parse(std::string_view text, std::string_view name) { return LevelReader(name).Read(text); }

}  // namespace games::pipoloop
