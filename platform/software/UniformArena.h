#pragma once

#include "platform/rendering/ShaderUniforms.h"
#include "platform/software/StableArena.h"

namespace platform::software {

// Uniform blocks for draws queued until a flush.
using UniformArena = StableArena<ShaderUniforms>;

}  // namespace platform::software
