#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform::software {

// A vertex after the vertex stage.
struct RasterVertex {
    // Clip-space position; NDC = clip / w, z in [-1, 1] from near to far.
    glm::vec4 clip{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 uv{0.0f};
    // Straight RGBA 0..1.
    glm::vec4 color{1.0f};
};

// What a fragment function sees: perspective-correct uv and colour, the pixel's centre in target
// pixels (x + 0.5, y + 0.5) and its depth in [0, 1].
struct FragmentInput {
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 pixel;
    float depth;
};

// Returns straight RGBA 0..1 (premultiplied for BlendMode::PremultipliedAlpha). `uniforms` is whatever
// the caller passed with the draw. Runs on the tile workers, so it must only read shared data.
using FragmentFunction = glm::vec4 (*)(const FragmentInput& in, const void* uniforms);

}  // namespace platform::software
