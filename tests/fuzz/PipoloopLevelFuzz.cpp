// The pipe puzzle's level-file reader on arbitrary text: it either refuses the level or gives a
// layout whose tiles all lie on distinct cells of the grid, with openings that are direction codes,
// and whose start tile has an opening.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

#include "games/pipoloop/levels/LevelFile.h"
#include "platform/util/EngineLog.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckLayout(const games::pipoloop::LevelLayout& level) {
    Check(level.columns >= 1 && level.columns <= games::pipoloop::LevelFile::kMaxSide);
    Check(level.rows >= 1 && level.rows <= games::pipoloop::LevelFile::kMaxSide);
    std::set<std::pair<int, int>> cells;
    int starts = 0;
    for (const games::pipoloop::TileLayout& tile : level.tiles) {
        Check(tile.cell.column >= 0 && tile.cell.column < level.columns && tile.cell.row >= 0 && tile.cell.row < level.rows);
        Check(cells.insert({tile.cell.column, tile.cell.row}).second);
        for (int32_t code : tile.openings) Check(games::pipoloop::PipeDirections::IsValid(code));
        if (tile.isStartNode) {
            ++starts;
            Check(!tile.openings.empty() && !tile.isGoalNode);
        }
    }
    Check(starts == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto silence = platform::EngineLog::SetSink([](const platform::LogEntry&) {});
    const auto level = games::pipoloop::LevelFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (level) CheckLayout(*level);
    return 0;
}
