#pragma once

#include <string_view>

#include "platform/math/Color.h"

namespace platform {

// The running engine's scene-wide render settings. The fog colour is kept as the global shader colour
// kFogColor, which shaders that fog read; each engine starts with grey (0.5, 0.5, 0.5, 1). Whether fog
// is on is the global shader float kFog (1 on, 0 off; off in a new engine).
class RenderSettings {
public:
    static constexpr std::string_view kFogColor = "_FogColor";
    static constexpr std::string_view kFog = "_Fog";

    RenderSettings() = delete;

    static Color FogColor();
    static void SetFogColor(Color color);
    static bool Fog();
    static void SetFog(bool on);
};

}  // namespace platform
