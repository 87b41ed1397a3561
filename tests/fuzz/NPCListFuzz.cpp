// The voxel NPC-list reader on arbitrary text: it either refuses the list with a JsonError or gives
// templates that each name a prefab and stand at a finite position.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "games/voxel/content/NPCListReader.h"
#include "platform/util/Json.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<platform::Json> json = platform::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    try {
        const auto list = games::voxel::NPCListReader::Read(*json);
        Check(list != nullptr && !list->Name().empty());
        for (const games::voxel::NPCTemplate& npc : list->NPCs()) {
            Check(!npc.prefab.empty());
            for (int axis = 0; axis < 3; ++axis) Check(std::isfinite(npc.position[axis]));
            Check(std::isfinite(npc.yaw));
        }
    } catch (const platform::JsonError&) {}
    return 0;
}
