// The voxel block-definition reader on arbitrary text: it either refuses the list with a JsonError or
// gives definitions whose every face lies on a tile of the 8 x 8 atlas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "games/voxel/content/BlockBaseListReader.h"
#include "platform/util/Json.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckCorner(glm::vec2 corner) {
    constexpr float kLast = static_cast<float>(games::voxel::BlockBaseListReader::kTiles - 1) / games::voxel::BlockBaseListReader::kTiles;
    Check(corner.x >= 0.0f && corner.x <= kLast && corner.y >= 0.0f && corner.y <= kLast);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<platform::Json> json = platform::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    try {
        const auto list = games::voxel::BlockBaseListReader::Read(*json);
        Check(list != nullptr);
        for (const auto& item : list->List()) {
            const auto& block = item.GetBlockBase();
            Check(block != nullptr);
            for (glm::vec2 corner : {block->TextureBottomUV(), block->TextureTopUV(), block->TextureSideUV(), block->TextureUV()}) {
                CheckCorner(corner);
            }
        }
    } catch (const platform::JsonError&) {}
    return 0;
}
