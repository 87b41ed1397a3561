#pragma once

#include <cstdint>

namespace platform::software {

// Covered pixels of one triangle that passed the depth test, shaded together: pixel i < count sits at
// column x[i] of row y[i] (rows in order, columns growing along each; a small triangle's few rows share
// a span), with perspective-correct uv and varyings, and r, g, b, a holding its vertex colour on entry. depth[i] (in [0, 1]) is filled only
// for draws that test or write depth, and varyings only as far as the draw's state asks. A span shader replaces r, g, b, a with the
// fragment's straight RGBA 0..1 (premultiplied for BlendMode::PremultipliedAlpha), or leaves them as
// packed bytes in rgba (R in the low byte, each channel as the stage would round it) and sets packed.
struct FragmentSpan {
    static constexpr int kMaxPixels = 64;
    static constexpr int kMaxVaryings = 4;
    // Lanes past kMaxPixels: the rasterizer fills rows in whole blocks of 8 from wherever the last ended.
    static constexpr int kLanes = kMaxPixels + 8;

    int count = 0;
    bool packed = false;
    int x[kLanes];
    int y[kLanes];
    float u[kLanes];
    float v[kLanes];
    float r[kLanes];
    float g[kLanes];
    float b[kLanes];
    float a[kLanes];
    float depth[kLanes];
    float varyings[kMaxVaryings][kLanes];
    uint32_t rgba[kLanes];
};

// Shades a whole span at once (loops over arrays vectorize, a call per pixel does not). Runs on the
// tile workers, so it must only read shared data. `uniforms` is whatever the caller passed with the draw.
using SpanFunction = void (*)(FragmentSpan& span, const void* uniforms);

}  // namespace platform::software
