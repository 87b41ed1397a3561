#pragma once

#include <cstdint>

#include "platform/rendering/shading/FlatSpan.h"
#include "platform/rendering/shading/FragmentSpan.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

// What runs for the covered pixels of a draw: the depth test, the shader (per pixel or per span)
// and the blend into the target's bytes. Flat spans go through the flat shader where there is one.
struct FragmentStage {
    FragmentFunction fragment = nullptr;
    SpanFunction spanShader = nullptr;
    FlatSpanFunction flatShader = nullptr;
    const void* uniforms = nullptr;
    BlendMode blend = BlendMode::Opaque;
    DepthTest depthTest = DepthTest::Always;
    bool depthWrite = false;
    uint8_t* color = nullptr;
    float* depth = nullptr;
    int width = 0;

    bool PassesDepth(float fragmentDepth, float stored) const {
        switch (depthTest) {
            case DepthTest::Always:
                return true;
            case DepthTest::Less:
                return fragmentDepth < stored;
            case DepthTest::LessEqual:
                return fragmentDepth <= stored;
        }
        return true;
    }

    // Runs the shader over the span, leaving the fragment colours in its r, g, b, a.
    void Shade(FragmentSpan& span) const;
    // Blends the span's colours into its pixels and writes their depth when the state asks.
    void Write(const FragmentSpan& span) const;
    // A flat run of `span.count` pixels from column span.x with its depth at that column and its step
    // per column: keeps the pixels that pass the depth test, runs the flat shader over them, blends
    // its bytes into the target and writes their depth when the state asks.
    void DrawFlat(FlatSpan& span, float depth, float depthStep) const;
};

}  // namespace platform::software
