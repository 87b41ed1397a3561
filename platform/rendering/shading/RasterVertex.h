#pragma once

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform::software {

// A vertex after the vertex stage.
struct RasterVertex {
    // How many values of a shader's own a vertex carries to its fragments, beside uv and colour.
    static constexpr int kMaxVaryings = 4;

    // Clip-space position; NDC = clip / w, z in [-1, 1] from near to far.
    glm::vec4 clip{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 uv{0.0f};
    // Straight RGBA 0..1.
    glm::vec4 color{1.0f};
    // The shader's own values (a second uv channel, a fog distance, ...); interpolated only for draws
    // whose state asks for them (RasterState::varyings).
    glm::vec4 varyings{0.0f};
};

// What a fragment function sees: perspective-correct uv, colour and varyings, the pixel's centre in
// target pixels (x + 0.5, y + 0.5) and its depth in [0, 1].
struct FragmentInput {
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 pixel;
    float depth;
    glm::vec4 varyings{0.0f};
};

// Returns straight RGBA 0..1 (premultiplied for BlendMode::PremultipliedAlpha). `uniforms` is whatever
// the caller passed with the draw. Runs on the tile workers, so it must only read shared data.
using FragmentFunction = glm::vec4 (*)(const FragmentInput& in, const void* uniforms);

// Writes vertices [first, first + count) of what `source` describes into out[0 .. count). Runs on the
// tile workers at the flush, for parts of the vertices at once, so it must only read shared data.
using VertexFunction = void (*)(const void* source, size_t first, size_t count, RasterVertex* out);

}  // namespace platform::software
