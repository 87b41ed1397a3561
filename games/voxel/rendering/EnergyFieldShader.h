#pragma once

#include <memory>
#include <string_view>

#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"

namespace games::voxel {

// "Voxel/EnergyField" (transparent queue, alpha blended, no depth writes, both faces): the picture
// (_MainTex) times _Color, dissolving as "_Dissolved" goes from 0 to 1: a pixel shows while the
// picture's alpha (its dissolve order) is above "_Dissolved", fading over the last eighth. Registered
// in the running engine's shader library the first time it is asked for.
class EnergyFieldShader {
public:
    static constexpr std::string_view kName = "Voxel/EnergyField";
    static constexpr std::string_view kDissolved = "_Dissolved";

    EnergyFieldShader() = delete;

    // Null, with a log line, when no engine runs.
    static std::shared_ptr<const platform::Shader> Get();
    // A round, glowing cyan grid whose rim dissolves first, with a ragged front.
    static std::shared_ptr<platform::Material> MakeMaterial();
};

}  // namespace games::voxel
