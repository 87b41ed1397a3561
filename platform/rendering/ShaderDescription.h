#pragma once

#include <string>

#include "platform/rendering/ShaderDraw.h"
#include "platform/rendering/ShaderProperties.h"
#include "platform/rendering/ShaderUniforms.h"
#include "platform/rendering/shading/FlatSpan.h"
#include "platform/rendering/shading/FragmentSpan.h"
#include "platform/rendering/shading/MeshVertices.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"

namespace platform {

// Draw order buckets: queues below GeometryLast draw as opaque (front to back), the others as
// transparent (back to front).
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    static constexpr int Max = 5000;
};

// Which faces a shader leaves out. Meshes wind their front faces clockwise as seen by the camera,
// so Back culls the triangles that are counter-clockwise on screen.
enum class CullMode { Off, Back, Front };

// Per draw: reads the material, the globals and the drawn picture into the uniforms and returns the
// fragment function that reads them (which may depend on keywords or on a texture being set).
using ShaderBindFunction = software::FragmentFunction (*)(const ShaderDraw& draw, ShaderUniforms& uniforms);
// The same for a shader that colours whole spans of pixels at once (the fast path).
using ShaderSpanBindFunction = software::SpanFunction (*)(const ShaderDraw& draw, ShaderUniforms& uniforms);
// The byte counterpart of a span function its bind returned, reading the same uniforms, for the flat
// spans of sprites, the UI and text (FlatSpan); null: the span function shades them too.
using ShaderFlatSpanFunction = software::FlatSpanFunction (*)(software::SpanFunction bound);

// Per mesh draw: reads what the shader's vertex stage needs into the uniforms and returns its vertex
// function (null: the standard one).
using ShaderVertexBindFunction = software::MeshVertexFunction (*)(const ShaderDraw& draw, ShaderUniforms& uniforms);

// A shader as C++: its fixed-function state, the properties a new material starts with, and its bind
// function, per pixel or per span (the span one is used when both are set), with the span function's
// byte counterpart for flat spans where it has one. Meshes may go through a vertex stage of its own
// (bindVertex), which may hand up to four varyings to the fragments and move vertices by up to
// vertexReach world units (a bend, a wave), by which culling grows their bounds. Sprites, particles,
// the UI and blits keep their own vertices.
struct ShaderDescription {
    std::string name;
    int renderQueue = RenderQueue::Geometry;
    software::BlendMode blend = software::BlendMode::Opaque;
    software::DepthTest depthTest = software::DepthTest::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    ShaderProperties defaults;
    ShaderBindFunction bind = nullptr;
    ShaderSpanBindFunction bindSpan = nullptr;
    ShaderFlatSpanFunction flatSpan = nullptr;
    ShaderVertexBindFunction bindVertex = nullptr;
    int varyings = 0;
    float vertexReach = 0.0f;
};

}  // namespace platform
