/*
 * Shades NPC models and their blob shadows span by span, on the same curved vertex stage as the
 * chunks. Bent builds the description both shaders start from, and the two description functions
 * add their own defaults and blend state. At draw time a bind function fills a uniforms struct
 * from the material and returns the span function that reads it back, so the two must name the
 * same struct type. The fog share reaches the spans as a varying.
 */
#include "games/voxel/rendering/NPCShaders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/voxel/rendering/ChunkShaders.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/ShaderDescription.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/TextureSlot.h"

namespace games::voxel {
namespace {

namespace software = platform::software;

constexpr std::string_view kMainTex = "_MainTex";
constexpr int kSpotSize = 32;

struct ModelUniforms {
    float light;
    glm::vec4 fogColor;
};

struct ShadowUniforms {
    software::TextureSlot spot;
    float alpha;
};

// The span arrives holding the interpolated vertex colour, which is multiplied in place. WithFog
// is settled when BindModel picks the instantiation, so no span has to test the keyword.
template <bool WithFog>
void ModelSpan(software::FragmentSpan& span, const void* uniforms) {
    const auto& u = platform::UniformsAs<ModelUniforms>(uniforms);
    for (int i = 0; i < span.count; ++i) span.r[i] *= u.light;
    for (int i = 0; i < span.count; ++i) span.g[i] *= u.light;
    for (int i = 0; i < span.count; ++i) span.b[i] *= u.light;
    std::fill(span.a, span.a + span.count, 1.0f);
    // Fog goes on after the light, so that a low "_AmbientLight" darkens the model but not the fog
    // colour.
    if constexpr (WithFog) ChunkShaders::Fog(span, u.fogColor);
}

void ShadowSpan(software::FragmentSpan& span, const void* uniforms) {
    const auto& u = platform::UniformsAs<ShadowUniforms>(uniforms);
    if (u.spot.texture) {
        software::SpanColors texels;
        software::SampleSpan(*u.spot.texture, span.u, span.v, span.count, u.spot.filter, u.spot.wrap, texels);
        for (int i = 0; i < span.count; ++i) span.a[i] = texels.a[i] * u.alpha;
    } else {
        // The same result a white, opaque texture would give: one flat alpha over the whole quad.
        std::fill(span.a, span.a + span.count, u.alpha);
    }
    // Fog thins the shadow out rather than tinting it.
    const float* share = span.varyings[ChunkShaders::kFogVarying];
    // A shadow of alpha 0.5 under a fog share of 0.25 keeps 0.375, and a share of 1 removes it.
    // Unlike the model's fog this does not look at the keyword, so it relies on the vertex stage
    // to write the share.
    for (int i = 0; i < span.count; ++i) span.a[i] *= 1.0f - share[i];
    // Only the texture's alpha counts; its colour is never read.
    for (float* channel : {span.r, span.g, span.b}) std::fill(channel, channel + span.count, 0.0f);
}

software::SpanFunction BindModel(const platform::ShaderDraw& draw, platform::ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<ModelUniforms>();
    // A light above 1 counts as 1, so it cannot push the colours past their own brightness.
    u.light = std::clamp(draw.Float(NPCShaders::kAmbientLight), 0.0f, 1.0f);
    u.fogColor = draw.Vector(platform::RenderSettings::kFogColor);
    return draw.KeywordEnabled(ChunkShaders::kFogOn) ? &ModelSpan<true> : &ModelSpan<false>;
}

software::SpanFunction BindShadow(const platform::ShaderDraw& draw, platform::ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<ShadowUniforms>();
    u.spot = software::TextureSlot::Of(draw.Texture(kMainTex));
    u.alpha = std::clamp(draw.Float(NPCShaders::kAlpha), 0.0f, 1.0f);
    return &ShadowSpan;
}

// The vertex stage and the varyings belong together: ShadowSpan indexes the varyings by
// ChunkShaders::kFogVarying. Render state is left at the description's defaults, which the model
// keeps and the shadow overrides.
platform::ShaderDescription Bent(std::string_view name, platform::ShaderSpanBindFunction bind) {
    platform::ShaderDescription description;
    description.name = std::string(name);
    description.bindSpan = bind;
    description.bindVertex = &ChunkShaders::BindCurvedVertices;
    description.varyings = ChunkShaders::kVaryings;
    return description;
}

platform::ShaderDescription ModelDescription() {
    platform::ShaderDescription description = Bent(NPCShaders::kModelName, &BindModel);
    // Full light, so a material that never sets the property shows its vertex colours unchanged.
    description.defaults.SetFloat(NPCShaders::kAmbientLight, 1.0f);
    return description;
}

platform::ShaderDescription BlobShadowDescription() {
    platform::ShaderDescription description = Bent(NPCShaders::kBlobShadowName, &BindShadow);
    description.renderQueue = platform::RenderQueue::Transparent;
    description.blend = software::BlendMode::Alpha;
    description.depthWrite = false;
    description.cull = platform::CullMode::Off;
    // A null texture sends ShadowSpan down its flat branch until a material sets a spot.
    description.defaults.SetTexture(kMainTex, nullptr);
    description.defaults.SetFloat(NPCShaders::kAlpha, 0.5f);
    return description;
}

}  // namespace

std::shared_ptr<const platform::Shader> NPCShaders::Model() { return ChunkShaders::FindOrRegister(kModelName, &ModelDescription); }

std::shared_ptr<const platform::Shader> NPCShaders::BlobShadow() {
    return ChunkShaders::FindOrRegister(kBlobShadowName, &BlobShadowDescription);
}

std::shared_ptr<platform::Material> NPCShaders::MakeModelMaterial() { return std::make_shared<platform::Material>(Model()); }

std::shared_ptr<platform::Material> NPCShaders::MakeBlobShadowMaterial() {
    auto material = std::make_shared<platform::Material>(BlobShadow());
    material->SetMainTexture(MakeSoftSpot(kSpotSize));
    return material;
}

std::shared_ptr<platform::Texture2D> NPCShaders::MakeSoftSpot(int size) {
    auto spot = std::make_shared<platform::Texture2D>("BlobShadowSpot", size, size);
    // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
    spot->wrapMode = platform::TextureWrapMode::Clamp;
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from texel centres in units of the radius: at size 32, column 0
            // gives -0.96875 and column 31 gives 0.96875, so the spot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Solid over the inner half, fading out over the outer half.
            const float rim = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 2.0f, 0.0f, 1.0f);
            // The smoothstep curve is level at both ends, which hides the seams where the fade
            // begins and stops. At distance 0.75 `rim` is 0.5 and the alpha 0.5; at 0.875 `rim` is
            // 0.25 and the alpha about 0.156.
            spot->SetPixel(x, y, platform::Color(1.0f, 1.0f, 1.0f, rim * rim * (3.0f - 2.0f * rim)));
        }
    }
    return spot;
}

}  // namespace games::voxel
