#pragma once

#include <glm/glm.hpp>

namespace platform {

// RGBA, each channel 0..1.
using Color = glm::vec4;

inline Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

}  // namespace platform
