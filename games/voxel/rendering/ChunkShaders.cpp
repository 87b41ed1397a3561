/*
 * Draws the voxel world's meshes in software: one shared vertex stage bends and fogs them, and a
 * span function per shader colours the pixels. For a draw, the bind functions copy material values
 * into uniform blocks and pick the functions that read them back, so the block type must match on
 * both sides. The vertex stage leaves the outline coordinates and the fog share in the varyings,
 * which the span functions then use. Shaders are described on demand and kept in the engine's
 * library under their names, and the material makers at the end build on them.
 */
#include "games/voxel/rendering/ChunkShaders.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineServices.h"
#include "platform/math/Color32.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/ShaderLibrary.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/TextureSlot.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {
namespace {

using platform::ShaderDescription;
using platform::ShaderDraw;
using platform::ShaderUniforms;
using platform::UniformsAs;
using platform::software::FragmentSpan;
using platform::software::MeshVertexInput;
using platform::software::RasterVertex;
using platform::software::SpanColors;
using platform::software::TextureSlot;

constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";
// Varyings: UV channel 1 in 0 and 1, the fog's share in 2.
constexpr int kFogVarying = ChunkShaders::kFogVarying;
// Floor for the fog's depth range, which is divided by: a delta of 0 becomes an inverse of 1000, a
// nearly hard fog edge, instead of infinity.
constexpr float kShortestFogDelta = 1e-3f;

// Filled by BindVertices and read for each vertex through Bend. The fog range is stored inverted,
// so that FogShare multiplies instead of dividing.
struct VertexUniforms {
    float curvature;
    float fogNear;
    float fogInverseDelta;
    bool fog;
};

struct ChunkUniforms {
    TextureSlot atlas;
    glm::vec4 fogColor;
    float outlineDarkness;
};

struct WaterUniforms {
    TextureSlot atlas;
    glm::vec4 color;
    glm::vec4 fogColor;
};

// The point on the three planes a . (p, 1) = 0, b . (p, 1) = 0, c . (p, 1) = 0; none when they do not
// meet in one point.
std::optional<glm::dvec3> Intersection(glm::dvec4 a, glm::dvec4 b, glm::dvec4 c) {
    const glm::dvec3 na(a), nb(b), nc(c);
    const double det = glm::dot(na, glm::cross(nb, nc));
    // The limit scales with the normals' lengths, so it judges their directions and not the
    // matrix's scale. The negated test also turns away a NaN determinant and a zero normal, for
    // which both sides are 0.
    if (!(std::abs(det) > 1e-9 * glm::length(na) * glm::length(nb) * glm::length(nc))) return std::nullopt;
    // Cramer's rule in cross products. The planes x = 2, y = 3 and z = 4 have w parts of -2, -3
    // and -4 and a determinant of 1, which gives the point (2, 3, 4).
    return -(a.w * glm::cross(nb, nc) + b.w * glm::cross(nc, na) + c.w * glm::cross(na, nb)) / det;
}

// glm indexes the column first, so a row has to be gathered across the four columns.
glm::dvec4 Row(const glm::mat4& m, int row) { return {m[0][row], m[1][row], m[2][row], m[3][row]}; }

// The camera's position: the point that clip x, y and w all take to 0. An orthographic camera has
// none; its near plane's centre stands in.
glm::vec3 EyeOf(const glm::mat4& worldToClip) {
    const glm::dvec4 x = Row(worldToClip, 0), y = Row(worldToClip, 1), z = Row(worldToClip, 2), w = Row(worldToClip, 3);
    // For an orthographic camera the w row has no x, y or z part, so the determinant is 0 and the
    // near plane, z + w = 0, is tried next.
    if (const auto eye = Intersection(x, y, w)) return glm::vec3(*eye);
    if (const auto nearCentre = Intersection(x, y, z + w)) return glm::vec3(*nearCentre);
    return glm::vec3(0.0f);
}

// Where a vertex lands once the world is bent, and its share of fog. The bend moves a vertex along
// world y only, so its clip position is the unbent one less the drop times world y's clip image.
class Bend {
public:
    // The camera position is solved for here, once for each Bend and not per vertex. The
    // transposed matrix makes rows_[i] dot p a single world coordinate, and column 1 of
    // worldToClip is the clip image of one unit of world up.
    explicit Bend(const MeshVertexInput& input)
        : u_(UniformsAs<VertexUniforms>(input.uniforms)),
          eye_(EyeOf(input.worldToClip)),
          rows_(glm::transpose(input.objectToWorld)),
          objectToClip_(input.objectToClip),
          clipOfUp_(input.worldToClip[1]) {}

    void Place(glm::vec3 position, RasterVertex& out) const {
        const glm::vec4 p(position, 1.0f);
        const float dx = glm::dot(rows_[0], p) - eye_.x;
        const float dz = glm::dot(rows_[2], p) - eye_.z;
        // At curvature 0.004, a vertex 100 units away drops by 0.004 × 10000 = 40. The clamp must
        // keep the same reach that ChunkMeshRenderer adds to the boxes, or bent chunks could be
        // culled while still in view.
        const float drop = std::clamp(u_.curvature * (dx * dx + dz * dz), -ChunkShaders::kCurvatureReach, ChunkShaders::kCurvatureReach);
        out.clip = objectToClip_ * p - drop * clipOfUp_;
        // The drop is taken off the height here too, so fog follows the distance to the bent
        // position and not to the flat one.
        out.varyings[kFogVarying] = u_.fog ? FogShare(dx, glm::dot(rows_[1], p) - drop - eye_.y, dz) : 0.0f;
    }

private:
    float FogShare(float dx, float dy, float dz) const {
        // With the near distance at 50 and a range of 50, a vertex 75 units away gets (75 - 50) ×
        // 0.02 = 0.5. Nearer than 50 the clamp gives 0, and past 100 it gives 1.
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        return std::clamp((distance - u_.fogNear) * u_.fogInverseDelta, 0.0f, 1.0f);
    }

    // Refers into the draw's uniform block, so a Bend must not outlive the input it was made from.
    const VertexUniforms& u_;
    glm::vec3 eye_;
    glm::mat4 rows_;
    glm::mat4 objectToClip_;
    glm::vec4 clipOfUp_;
};

// Writes out[0] to out[count - 1] from the mesh vertices starting at `first`; the output is
// indexed from the start of the batch, the mesh from `first`.
void CurvedVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out) {
    const Bend bend(input);
    const platform::Mesh& mesh = *input.mesh;
    const std::vector<glm::vec3>& positions = mesh.Vertices();
    const std::vector<platform::Color32>& colors = mesh.Colors32();
    const std::vector<glm::vec2>& uvs = mesh.Uvs(0);
    const std::vector<glm::vec2>& outlines = mesh.Uvs(1);
    const size_t vertices = positions.size();
    // The single pass below reads the four arrays with one index, so a missing or shorter colour
    // or UV array would be read past its end.
    if (colors.size() != vertices || uvs.size() != vertices || outlines.size() != vertices) {
        // Not as the mesher makes chunks: the general copies.
        platform::software::CopyMeshAttributes(mesh, first, count, out);
        platform::software::CopyMeshUvs(mesh, 1, 0, first, count, out);
        for (size_t i = 0; i < count; ++i) bend.Place(positions[first + i], out[i]);
        return;
    }
    // A chunk's vertices in one pass.
    for (size_t i = 0; i < count; ++i) {
        const size_t v = first + i;
        RasterVertex& vertex = out[i];
        bend.Place(positions[v], vertex);
        vertex.uv = uvs[v];
        const platform::Color32 color = colors[v];
        // Bytes 0 to 255 become 0 to 1.
        vertex.color = glm::vec4(color.r, color.g, color.b, color.a) * (1.0f / 255.0f);
        // Only the first two varyings are set here; Place has already put the fog share in the
        // third.
        vertex.varyings.x = outlines[v].x;
        vertex.varyings.y = outlines[v].y;
    }
}

// Reads the bend and fog settings for one draw. CurvedVertices gets them back as VertexUniforms,
// so the block emplaced here and the function returned belong together.
platform::software::MeshVertexFunction BindVertices(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<VertexUniforms>();
    u.curvature = draw.Float(ChunkShaders::kCurvature);
    u.fog = draw.KeywordEnabled(ChunkShaders::kFogOn);
    u.fogNear = draw.Float(ChunkShaders::kFogNearClipPlane);
    u.fogInverseDelta = 1.0f / std::max(draw.Float(ChunkShaders::kFogDeltaClipPlane), kShortestFogDelta);
    return &CurvedVertices;
}

// The atlas texels of the span; white without an atlas.
void SampleAtlas(const TextureSlot& atlas, const FragmentSpan& span, SpanColors& texels) {
    if (atlas.texture) {
        platform::software::SampleSpan(*atlas.texture, span.u, span.v, span.count, atlas.filter, atlas.wrap, texels);
        return;
    }
    // White is neutral in the products that follow, so the vertex colour comes through unchanged;
    // for NumberSpan it is also too bright to count as a digit.
    for (float* channel : {texels.r, texels.g, texels.b, texels.a}) std::fill(channel, channel + span.count, 1.0f);
}

// The outline: how close each pixel lies to an open edge of its face, 0 at the edge, 1 from
// kOutlineWidth in, as the factor that darkens it.
void OutlineShade(const FragmentSpan& span, float outlineDarkness, float* shade) {
    const float* s = span.varyings[0];
    const float* t = span.varyings[1];
    for (int i = 0; i < span.count; ++i) {
        // The distance to the nearest of the four sides. An inset coordinate of 0.06 or 0.94
        // already lies a full outline width in, so that side draws no line.
        const float edge = std::min(std::min(s[i], 1.0f - s[i]), std::min(t[i], 1.0f - t[i]));
        const float inside = std::clamp(edge * (1.0f / ChunkShaders::kOutlineWidth), 0.0f, 1.0f);
        // At 0.03 from an open edge, `inside` is 0.5, and a darkness of 0.45 gives 1 - 0.45 × 0.5
        // = 0.775. On the edge itself the shade is 0.55.
        shade[i] = 1.0f - outlineDarkness * (1.0f - inside);
    }
}

// The weights add up to 1, so a grey keeps its own value and the result can be compared with the 0
// to 1 limits of the number ink.
float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// The frame of the outlined chunk shaders: `paint` colours the span from its atlas texels and each
// pixel's outline shade; the pixels are opaque, then fogged.
template <bool WithFog, class Paint>
void OutlinedSpan(FragmentSpan& span, const void* uniforms, Paint paint) {
    const auto& u = UniformsAs<ChunkUniforms>(uniforms);
    SpanColors texels;
    SampleAtlas(u.atlas, span, texels);
    // Room for one full span; a count above kMaxPixels would write past the end.
    float shade[FragmentSpan::kMaxPixels];
    OutlineShade(span, u.outlineDarkness, shade);
    // The order matters: `paint` reads the vertex colour still in the span, alpha is then set to 1
    // whatever the mesh held, and fog comes last so that the outline fades into it as well.
    paint(span, texels, shade);
    std::fill(span.a, span.a + span.count, 1.0f);
    if constexpr (WithFog) ChunkShaders::Fog(span, u.fogColor);
}

// The span arrives with the interpolated vertex colour in its channels, and each channel is
// multiplied in place by the texel and the shade.
template <bool WithFog>
void ChunkSpan(FragmentSpan& span, const void* uniforms) {
    OutlinedSpan<WithFog>(span, uniforms, [](FragmentSpan& out, const SpanColors& texels, const float* shade) {
        for (int i = 0; i < out.count; ++i) out.r[i] *= texels.r[i] * shade[i];
        for (int i = 0; i < out.count; ++i) out.g[i] *= texels.g[i] * shade[i];
        for (int i = 0; i < out.count; ++i) out.b[i] *= texels.b[i] * shade[i];
    });
}

// Blends each pixel from the tinted tile toward black or white by how much its texel counts as a
// digit. Ink and digit must both be found before the channels are written, as the ink choice reads
// the colour that those writes replace.
template <bool WithFog>
void NumberSpan(FragmentSpan& span, const void* uniforms) {
    OutlinedSpan<WithFog>(span, uniforms, [](FragmentSpan& out, const SpanColors& texels, const float* shade) {
        for (int i = 0; i < out.count; ++i) {
            // The span's colour is the vertex colour: the block's tint times its light.
            const float ink = Luminance(out.r[i], out.g[i], out.b[i]) < ChunkShaders::kInkSwitch ? 1.0f : 0.0f;
            // Texel luminance 0.6 and above gives 0, 0.5 gives (0.6 - 0.5) / 0.2 = 0.5, and 0.4
            // and below gives 1, so the digits keep soft edges.
            const float digit = std::clamp(
                (ChunkShaders::kDigitLuminance - Luminance(texels.r[i], texels.g[i], texels.b[i])) / ChunkShaders::kDigitBlend, 0.0f, 1.0f);
            // The shade multiplies the finished blend, so the outline darkens digits too.
            out.r[i] = (out.r[i] * texels.r[i] + (ink - out.r[i] * texels.r[i]) * digit) * shade[i];
            out.g[i] = (out.g[i] * texels.g[i] + (ink - out.g[i] * texels.g[i]) * digit) * shade[i];
            out.b[i] = (out.b[i] * texels.b[i] + (ink - out.b[i] * texels.b[i]) * digit) * shade[i];
        }
    });
}

// Tints the lit texels by the material colour. Alpha is replaced and not multiplied into, because
// the vertex alpha of a chunk mesh is 0 and would make the water invisible.
template <bool WithFog>
void WaterSpan(FragmentSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<WaterUniforms>(uniforms);
    SpanColors texels;
    SampleAtlas(u.atlas, span, texels);
    for (int i = 0; i < span.count; ++i) span.r[i] *= texels.r[i] * u.color.r;
    for (int i = 0; i < span.count; ++i) span.g[i] *= texels.g[i] * u.color.g;
    for (int i = 0; i < span.count; ++i) span.b[i] *= texels.b[i] * u.color.b;
    for (int i = 0; i < span.count; ++i) span.a[i] = texels.a[i] * u.color.a;
    if constexpr (WithFog) ChunkShaders::Fog(span, u.fogColor);
}

// Overwrites the span with one colour, so the vertex colours have no effect. The fog share from
// the vertex stage is left unused.
void FaceMarkerSpan(FragmentSpan& span, const void* uniforms) {
    const glm::vec4 color = UniformsAs<glm::vec4>(uniforms);
    std::fill(span.r, span.r + span.count, color.r);
    std::fill(span.g, span.g + span.count, color.g);
    std::fill(span.b, span.b + span.count, color.b);
    std::fill(span.a, span.a + span.count, color.a);
}

// Shared by the chunk and number shaders, whose spans both read ChunkUniforms through
// OutlinedSpan.
void BindChunkUniforms(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<ChunkUniforms>();
    u.atlas = TextureSlot::Of(draw.Texture(kMainTex));
    u.fogColor = draw.Vector(platform::RenderSettings::kFogColor);
    // Keeps the outline shade between 0 and 1; a darkness above 1 would turn colours negative at
    // the edges.
    u.outlineDarkness = std::clamp(draw.Float(ChunkShaders::kOutlineDarkness), 0.0f, 1.0f);
}

platform::software::SpanFunction BindChunk(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    BindChunkUniforms(draw, uniforms);
    // The fog keyword is settled here once per draw, so the pixel loops carry no test for it.
    return draw.KeywordEnabled(ChunkShaders::kFogOn) ? &ChunkSpan<true> : &ChunkSpan<false>;
}

platform::software::SpanFunction BindNumber(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    BindChunkUniforms(draw, uniforms);
    return draw.KeywordEnabled(ChunkShaders::kFogOn) ? &NumberSpan<true> : &NumberSpan<false>;
}

platform::software::SpanFunction BindWater(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    // WaterSpan reads this block back as WaterUniforms, which has a tint where ChunkUniforms has
    // the outline darkness.
    auto& u = uniforms.Emplace<WaterUniforms>();
    u.atlas = TextureSlot::Of(draw.Texture(kMainTex));
    u.color = draw.Vector(kColor);
    u.fogColor = draw.Vector(platform::RenderSettings::kFogColor);
    return draw.KeywordEnabled(ChunkShaders::kFogOn) ? &WaterSpan<true> : &WaterSpan<false>;
}

platform::software::SpanFunction BindFaceMarker(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    // The block is a bare vec4, and FaceMarkerSpan must read it as exactly that.
    uniforms.Emplace<glm::vec4>() = draw.Vector(ChunkShaders::kMainColor);
    return &FaceMarkerSpan;
}

// The common base of the four descriptions: name, span binding and the shared bending vertex
// stage. The varying count has to cover kFogVarying, since Place writes that slot for each vertex
// even with fog off.
ShaderDescription Curved(std::string_view name, platform::ShaderSpanBindFunction bind) {
    ShaderDescription description;
    description.name = std::string(name);
    description.bindSpan = bind;
    description.bindVertex = &BindVertices;
    description.varyings = ChunkShaders::kVaryings;
    description.defaults.SetTexture(kMainTex, nullptr);
    return description;
}

// Adds the default outline strength, which a material can override.
ShaderDescription Outlined(std::string_view name, platform::ShaderSpanBindFunction bind) {
    ShaderDescription description = Curved(name, bind);
    description.defaults.SetFloat(ChunkShaders::kOutlineDarkness, ChunkShaders::kDefaultOutlineDarkness);
    return description;
}

ShaderDescription OpaqueDescription() { return Outlined(ChunkShaders::kOpaqueName, &BindChunk); }

ShaderDescription NumberDescription() { return Outlined(ChunkShaders::kNumberName, &BindNumber); }

ShaderDescription WaterDescription() {
    ShaderDescription description = Curved(ChunkShaders::kWaterName, &BindWater);
    description.renderQueue = platform::RenderQueue::Transparent;
    description.blend = platform::software::BlendMode::Alpha;
    // Depth is left unwritten so that a see-through face does not hide another transparent face
    // drawn after it.
    description.depthWrite = false;
    description.defaults.SetColor(kColor, platform::Color(1.0f));
    return description;
}

ShaderDescription FaceMarkerDescription() {
    ShaderDescription description = Curved(ChunkShaders::kFaceMarkerName, &BindFaceMarker);
    description.renderQueue = platform::RenderQueue::Transparent;
    description.blend = platform::software::BlendMode::Alpha;
    description.depthWrite = false;
    // The marker takes its colour from _MainColor and not from _Color as water does;
    // BindFaceMarker and MakeFaceMarkerMaterial use the same key.
    description.defaults.SetColor(ChunkShaders::kMainColor, platform::Color(1.0f));
    return description;
}

// The shader is handed on as it comes, and it is null when FindOrRegister found no running engine.
std::shared_ptr<platform::Material> AtlasMaterial(std::shared_ptr<const platform::Shader> shader,
                                                  std::shared_ptr<platform::Texture2D> atlas) {
    auto material = std::make_shared<platform::Material>(std::move(shader));
    material->SetMainTexture(std::move(atlas));
    return material;
}

}  // namespace

// Looks the name up before calling `describe`, so a description is built only when the library
// lacks the shader. The description must carry the same name, or the next lookup would miss it and
// register again.
std::shared_ptr<const platform::Shader> ChunkShaders::FindOrRegister(std::string_view name, ShaderDescription (*describe)()) {
    platform::EngineServices* engine = platform::EngineServices::TryCurrent();
    if (!engine) {
        platform::EngineLog::Error("[Voxel] No engine is running to hold the shader '" + std::string(name) + "'");
        return nullptr;
    }
    platform::ShaderLibrary& library = engine->Rendering().Shaders();
    if (std::shared_ptr<const platform::Shader> shader = library.Find(name)) return shader;
    return library.Register(describe());
}

// Gives other shaders the chunk vertex stage without showing its uniform block. A shader that
// binds it has to declare at least kVaryings varyings.
platform::software::MeshVertexFunction ChunkShaders::BindCurvedVertices(const platform::ShaderDraw& draw,
                                                                        platform::ShaderUniforms& uniforms) {
    return BindVertices(draw, uniforms);
}

// A red of 0.2 with a fog red of 1 and a share of 0.25 becomes 0.2 + 0.8 × 0.25 = 0.4. Alpha is
// left alone, so fogged water stays as transparent as before.
void ChunkShaders::Fog(FragmentSpan& span, glm::vec4 fogColor) {
    const float* share = span.varyings[kFogVarying];
    for (int i = 0; i < span.count; ++i) span.r[i] += (fogColor.r - span.r[i]) * share[i];
    for (int i = 0; i < span.count; ++i) span.g[i] += (fogColor.g - span.g[i]) * share[i];
    for (int i = 0; i < span.count; ++i) span.b[i] += (fogColor.b - span.b[i]) * share[i];
}

// This and the three functions below ask the library on each call and keep no pointer of their
// own, so the shader comes from whichever engine is current.
std::shared_ptr<const platform::Shader> ChunkShaders::Opaque() { return FindOrRegister(kOpaqueName, &OpaqueDescription); }

std::shared_ptr<const platform::Shader> ChunkShaders::Water() { return FindOrRegister(kWaterName, &WaterDescription); }

std::shared_ptr<const platform::Shader> ChunkShaders::Number() { return FindOrRegister(kNumberName, &NumberDescription); }

std::shared_ptr<const platform::Shader> ChunkShaders::FaceMarker() { return FindOrRegister(kFaceMarkerName, &FaceMarkerDescription); }

std::shared_ptr<platform::Material> ChunkShaders::MakeOpaqueMaterial(std::shared_ptr<platform::Texture2D> atlas) {
    return AtlasMaterial(Opaque(), std::move(atlas));
}

std::shared_ptr<platform::Material> ChunkShaders::MakeWaterMaterial(std::shared_ptr<platform::Texture2D> atlas) {
    return AtlasMaterial(Water(), std::move(atlas));
}

std::shared_ptr<platform::Material> ChunkShaders::MakeNumberMaterial(std::shared_ptr<platform::Texture2D> atlas) {
    return AtlasMaterial(Number(), std::move(atlas));
}

std::shared_ptr<platform::Material> ChunkShaders::MakeFaceMarkerMaterial(platform::Color color) {
    auto material = std::make_shared<platform::Material>(FaceMarker());
    // Set on this material only; the shader's white default stays as it is for others.
    material->SetColor(kMainColor, color);
    return material;
}

}  // namespace games::voxel
