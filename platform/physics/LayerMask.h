#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The names of the 32 object layers and masks made of them (bit n for layer n). The built-in layers
// are named: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast" (the layer rays leave out unless
// they ask for it), 4 "Water" and 5 "UI"; the others go by their numbers.
class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    LayerMask() = delete;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
