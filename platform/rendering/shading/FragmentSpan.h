#pragma once

#include <cstdint>

namespace platform::software {

// A run of covered pixels of one row that passed the depth test, shaded together: pixel i < count
// sits at column x[i] of row y, with perspective-correct uv and varyings, and r, g, b, a holding its
// vertex colour on entry. depth[i] (in [0, 1]) is filled only for draws that test or write depth, and
// varyings only as far as the draw's state asks. A span shader replaces r, g, b, a with the
// fragment's straight RGBA 0..1 (premultiplied for BlendMode::PremultipliedAlpha), or leaves them as
// packed bytes in rgba (R in the low byte, each channel as the stage would round it) and sets packed.
struct FragmentSpan {
    static constexpr int kMaxPixels = 64;
    static constexpr int kMaxVaryings = 4;

    int count = 0;
    int y = 0;
    bool packed = false;
    int x[kMaxPixels];
    float u[kMaxPixels];
    float v[kMaxPixels];
    float r[kMaxPixels];
    float g[kMaxPixels];
    float b[kMaxPixels];
    float a[kMaxPixels];
    float depth[kMaxPixels];
    float varyings[kMaxVaryings][kMaxPixels];
    uint32_t rgba[kMaxPixels];
};

// Shades a whole span at once (loops over arrays vectorize, a call per pixel does not). Runs on the
// tile workers, so it must only read shared data. `uniforms` is whatever the caller passed with the draw.
using SpanFunction = void (*)(FragmentSpan& span, const void* uniforms);

}  // namespace platform::software
