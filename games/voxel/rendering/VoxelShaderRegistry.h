#pragma once

#include <memory>
#include <string_view>

#include "platform/rendering/Shader.h"
#include "platform/rendering/ShaderDescription.h"

namespace games::voxel {

// The voxel games' shader of `name` in the running engine's library, registered from `describe`
// the first time it is asked for; null, with a log line, when no engine runs.
std::shared_ptr<const platform::Shader> FindOrRegisterShader(std::string_view name, platform::ShaderDescription (*describe)());

}  // namespace games::voxel
