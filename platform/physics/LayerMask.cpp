/*
 * Maps layer names to numbers and bit masks and back, using one fixed table in which a name's
 * position is its layer number. Masks are built through the name lookup, so both treat the same
 * names as unknown.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 32> kNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are empty strings in the table, so an empty name would otherwise match layer
    // 3.
    if (name.empty()) return -1;
    for (size_t layer = 0; layer < kNames.size(); ++layer) {
        if (kNames[layer] == name) return static_cast<int>(layer);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) return {};
    return std::string(kNames[static_cast<size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            EngineLog::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'; it adds nothing to the mask");
            continue;
        }
        // Shifting an unsigned one keeps bit 31 usable. "Water" and "UI" give 16 | 32 = 48.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace platform
