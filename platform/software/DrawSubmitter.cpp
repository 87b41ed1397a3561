/*
 * Turns shader draws, mesh vertices and clears into work for the rasterizer, queued in call order
 * until Flush. A draw starts from the target's viewport and scissor, takes blend, depth and cull
 * state from the shader, then binds uniforms that stay in an arena because the queued triangles
 * point at them. Along the way a list of targets known to be at far depth is kept, so that draws
 * which cannot fail their depth test go without it. Arena entries and that list hold from one
 * Flush to the next.
 */
#include "platform/software/DrawSubmitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::software {
namespace {

// Meshes wind front faces clockwise on screen; the rasterizer calls counter-clockwise ones front.
software::CullMode RasterCull(platform::CullMode cull) {
    switch (cull) {
        case platform::CullMode::Off:
            return software::CullMode::Off;
        case platform::CullMode::Back:
            return software::CullMode::Front;
        case platform::CullMode::Front:
            return software::CullMode::Back;
    }
    return software::CullMode::Off;
}

// Pixels [first, last) whose centres lie in [min, max), cut to 0..size.
std::pair<int, int> CentresWithin(float min, float max, int size) {
    // A pixel i has its centre at i + 0.5, so ceil(value - 0.5) is the first pixel whose centre is
    // at or past the value. For 1.5 to 3.5 the edges are 1 and 3: pixels 1 and 2 are in, and pixel
    // 3, centred on the upper bound, is out. Rectangles that share an edge therefore never share a
    // pixel.
    const auto edge = [size](float value) {
        const float clamped = std::clamp(value, 0.0f, static_cast<float>(size));
        return static_cast<int>(std::ceil(clamped - 0.5f));
    };
    const int first = edge(min);
    // A reversed range becomes an empty one. The size must not go negative, as a negative scissor
    // width is read as no scissor at all.
    return {first, std::max(first, edge(max))};
}

bool Covers(int x, int y, int width, int height, const FrameTarget& frame) {
    return x <= 0 && y <= 0 && x + width >= frame.Width() && y + height >= frame.Height();
}

// True when a clear through this view reaches every pixel. A negative scissor width leaves the
// decision to the viewport alone.
bool CoversFrame(const TargetView& view) {
    const RasterState& area = view.area;
    return Covers(area.viewportX, area.viewportY, area.viewportWidth, area.viewportHeight, *view.frame) &&
           (area.scissorWidth < 0 || Covers(area.scissorX, area.scissorY, area.scissorWidth, area.scissorHeight, *view.frame));
}

}  // namespace

TargetView TargetView::Whole(FrameTarget& frame, bool hasDepth) {
    TargetView view{&frame, hasDepth, {}};
    view.area.viewportWidth = frame.Width();
    view.area.viewportHeight = frame.Height();
    return view;
}

// A rectangle wholly outside the target ends with a width or height of 0, which makes the view
// Empty, so draws and clears through it are dropped.
TargetView TargetView::Within(FrameTarget& frame, bool hasDepth, float xMin, float yMin, float xMax, float yMax) {
    TargetView view{&frame, hasDepth, {}};
    const auto [x0, x1] = CentresWithin(xMin, xMax, frame.Width());
    const auto [y0, y1] = CentresWithin(yMin, yMax, frame.Height());
    view.area.viewportX = x0;
    view.area.viewportY = y0;
    view.area.viewportWidth = x1 - x0;
    view.area.viewportHeight = y1 - y0;
    return view;
}

// Needs a frame, whose size bounds the scissor. Empty looks at the viewport only, so a scissor of
// no pixels does not make the view Empty.
void TargetView::SetScissor(float xMin, float yMin, float xMax, float yMax) {
    const auto [x0, x1] = CentresWithin(xMin, xMax, frame->Width());
    const auto [y0, y1] = CentresWithin(yMin, yMax, frame->Height());
    area.scissorX = x0;
    area.scissorY = y0;
    area.scissorWidth = x1 - x0;
    area.scissorHeight = y1 - y0;
}

QueuedMeshVertices DrawSubmitter::AddMeshVertices(const Shader& shader, const ShaderDraw& draw, const Mesh& mesh,
                                                  const glm::mat4& objectToWorld, const glm::mat4& worldToClip,
                                                  const QueuedMeshVertices& queued) {
    // Stays in use when the shader has no vertex bind or its bind returns null; such vertices
    // carry no uniforms.
    MeshVertexFunction function = &StandardMeshVertices;
    bool bound = false;
    if (const ShaderVertexBindFunction bind = shader.Description().bindVertex) {
        // Zeroed first, so that equal uniforms are equal bytes.
        vertexUniforms_ = {};
        if (const MeshVertexFunction made = bind(draw, vertexUniforms_)) {
            function = made;
            bound = true;
        }
    }
    if (const MeshVertexInput* previous = queued.input) {
        // Bound uniforms match only bound ones with the same bytes over the full capacity, and
        // unbound vertices match only unbound ones. The bind wrote to a scratch member, so a match
        // takes no arena entry.
        const bool sameUniforms =
            bound ? previous->uniforms && std::memcmp(previous->uniforms, vertexUniforms_.bytes, ShaderUniforms::kCapacity) == 0
                  : previous->uniforms == nullptr;
        if (previous->mesh == &mesh && previous->function == function && sameUniforms && previous->objectToWorld == objectToWorld &&
            previous->worldToClip == worldToClip)
            return queued;
    }
    // The rasterizer holds a pointer to this input until the flush, so it lives in the arena and
    // not on the stack. The same goes for the uniforms copied below.
    MeshVertexInput& input = meshInputs_.Next();
    input.mesh = &mesh;
    input.objectToWorld = objectToWorld;
    input.worldToClip = worldToClip;
    input.objectToClip = worldToClip * objectToWorld;
    input.function = function;
    input.uniforms = nullptr;
    if (bound) {
        ShaderUniforms& kept = uniforms_.Next();
        kept = vertexUniforms_;
        input.uniforms = kept.bytes;
    }
    return {&input, rasterizer_.AddVertices(mesh.VertexCount(), &MeshVertexInput::Run, &input)};
}

void DrawSubmitter::Draw(const TargetView& target, const Shader& shader, const ShaderDraw& draw, std::span<const RasterVertex> vertices,
                         std::span<const uint32_t> indices, bool fullTarget) {
    // Tested before the vertices are added, so that a draw of nothing queues none. The overload
    // below tests again for callers that come to it directly.
    if (target.Empty() || indices.empty()) return;
    Draw(target, shader, draw, rasterizer_.AddVertices(vertices), indices, fullTarget);
}

void DrawSubmitter::Draw(const TargetView& target, const Shader& shader, const ShaderDraw& draw, Rasterizer::Vertices vertices,
                         std::span<const uint32_t> indices, bool fullTarget) {
    const ShaderDescription& description = shader.Description();
    if (target.Empty() || indices.empty()) return;
    RasterState state = target.area;
    state.varyings = description.varyings;
    state.blend = description.blend;
    state.depthTest = description.depthTest;
    state.depthWrite = description.depthWrite;
    state.cull = RasterCull(description.cull);
    if (fullTarget) state.cull = software::CullMode::Off;
    // A target without a depth buffer loses the test and the write but keeps the shader's culling,
    // unlike a fullTarget draw.
    if (fullTarget || !target.hasDepth) {
        state.depthTest = DepthTest::Always;
        state.depthWrite = false;
    }
    // Fragment depths lie in 0..1, so LessEqual against the far plane passes everywhere.
    if (state.depthTest == DepthTest::LessEqual && !state.depthWrite && DepthIsFar(*target.frame)) state.depthTest = DepthTest::Always;
    // The target stops counting as far once a draw may write nearer depths. A depth-writing draw
    // also keeps its own LessEqual test above, since its triangles can cover one another even over
    // a far buffer.
    if (state.depthWrite) SetDepthFar(*target.frame, false);
    // A span bind takes precedence: when it returns null nothing is drawn, and the per-pixel bind
    // is not tried.
    if (description.bindSpan) {
        ShaderUniforms& uniforms = uniforms_.Next();
        if (const SpanFunction shade = description.bindSpan(draw, uniforms)) {
            // The flat variant is looked up from the span function just chosen, and null means the
            // draw has none.
            const FlatSpanFunction flat = description.flatSpan ? description.flatSpan(shade) : nullptr;
            rasterizer_.DrawTriangles(*target.frame, state, vertices, indices, shade, uniforms.bytes, flat);
        }
    } else if (description.bind) {
        ShaderUniforms& uniforms = uniforms_.Next();
        if (const FragmentFunction fragment = description.bind(draw, uniforms)) {
            rasterizer_.DrawTriangles(*target.frame, state, vertices, indices, fragment, uniforms.bytes);
        }
    }
}

void DrawSubmitter::Clear(const TargetView& target, bool color, bool depth, Color background, float depthValue) {
    if (target.Empty()) return;
    if (color) rasterizer_.ClearColor(*target.frame, background, &target.area);
    if (!depth) return;
    rasterizer_.ClearDepth(*target.frame, depthValue, &target.area);
    // A partial clear to 1 or more keeps a far buffer far.
    if (!(depthValue >= 1.0f)) {
        // NaN lands here too, as the negated comparison holds for it. Dropping the mark needlessly
        // costs only a depth test, while keeping it wrongly would let hidden fragments through.
        SetDepthFar(*target.frame, false);
    } else if (CoversFrame(target)) {
        // A smaller clear cannot set the mark, because nearer depths may remain outside its area.
        SetDepthFar(*target.frame, true);
    }
}

bool DrawSubmitter::DepthIsFar(const FrameTarget& frame) const {
    return std::find(farDepth_.begin(), farDepth_.end(), &frame) != farDepth_.end();
}

// Keeps each target in the list at most once, so a single erase is enough to forget it.
void DrawSubmitter::SetDepthFar(const FrameTarget& frame, bool far) {
    const auto found = std::find(farDepth_.begin(), farDepth_.end(), &frame);
    if (far && found == farDepth_.end()) farDepth_.push_back(&frame);
    if (!far && found != farDepth_.end()) farDepth_.erase(found);
}

void DrawSubmitter::Flush() {
    // Must come before the resets, since the queued work still reads its inputs and uniforms from
    // the arenas. Afterwards a QueuedMeshVertices from before the flush must not be passed to
    // AddMeshVertices, which would read its old input.
    rasterizer_.Flush();
    uniforms_.Reset();
    meshInputs_.Reset();
    farDepth_.clear();
}

}  // namespace platform::software
