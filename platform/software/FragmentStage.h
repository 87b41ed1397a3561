#pragma once

#include <cstdint>

#include "platform/rendering/shading/FragmentSpan.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

// What runs for the covered pixels of a draw: the depth test, the shader (per pixel or per span)
// and the blend into the target's bytes.
struct FragmentStage {
    FragmentFunction fragment = nullptr;
    SpanFunction spanShader = nullptr;
    const void* uniforms = nullptr;
    BlendMode blend = BlendMode::Opaque;
    DepthTest depthTest = DepthTest::Always;
    bool depthWrite = false;
    uint8_t* color = nullptr;
    float* depth = nullptr;
    int width = 0;

    // Runs the shader over the span, leaving the fragment colours in its r, g, b, a.
    void Shade(FragmentSpan& span) const;
    // Blends the span's colours into its pixels and writes their depth when the state asks.
    void Write(const FragmentSpan& span) const;
};

}  // namespace platform::software
