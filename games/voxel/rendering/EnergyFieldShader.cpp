/*
 * Draws a glowing grid that dissolves texel by texel: the picture's alpha holds the order in which
 * texels vanish, and the span function weighs that order against the dissolve amount. Get
 * registers the description on first use; at draw time Bind copies the material's properties into
 * Uniforms, and Span works from that copy. MakeMaterial computes the picture once, so playing the
 * dissolve only takes changing one float on the material.
 */
#include "games/voxel/rendering/EnergyFieldShader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "games/voxel/rendering/ChunkShaders.h"
#include "platform/assets/Texture2D.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/TextureSlot.h"

namespace games::voxel {
namespace {

constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";
// The range of alpha over which a pixel goes from clear to full. With "_Dissolved" at 0.5, a texel
// alpha of 0.5 gives 0, 0.5625 gives a half, and 0.625 or more gives 1.
constexpr float kFadeWidth = 1.0f / 8.0f;
constexpr int kTextureSize = 64;
constexpr int kGridCells = 8;

struct Uniforms {
    platform::software::TextureSlot picture;
    glm::vec4 color;
    float dissolved;
};

void Span(platform::software::FragmentSpan& span, const void* uniforms) {
    const auto& u = platform::UniformsAs<Uniforms>(uniforms);
    platform::software::SpanColors texels;
    if (u.picture.texture) {
        platform::software::SampleSpan(*u.picture.texture, span.u, span.v, span.count, u.picture.filter, u.picture.wrap, texels);
    } else {
        // Without a picture the colour shows plain, and since the alpha is 1 everywhere the whole
        // surface stays full until "_Dissolved" passes 0.875, then fades as one.
        for (float* channel : {texels.r, texels.g, texels.b, texels.a}) std::fill(channel, channel + span.count, 1.0f);
    }
    for (int i = 0; i < span.count; ++i) span.r[i] = texels.r[i] * u.color.r;
    for (int i = 0; i < span.count; ++i) span.g[i] = texels.g[i] * u.color.g;
    for (int i = 0; i < span.count; ++i) span.b[i] = texels.b[i] * u.color.b;
    for (int i = 0; i < span.count; ++i) {
        // The texel's alpha acts as a threshold, not as opacity; opacity comes from the colour's
        // alpha. Without the clamp, texels far above the threshold would exceed that alpha and
        // dissolved ones would go negative.
        span.a[i] = u.color.a * std::clamp((texels.a[i] - u.dissolved) / kFadeWidth, 0.0f, 1.0f);
    }
}

platform::software::SpanFunction Bind(const platform::ShaderDraw& draw, platform::ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<Uniforms>();
    u.picture = platform::software::TextureSlot::Of(draw.Texture(kMainTex));
    u.color = draw.Vector(kColor);
    u.dissolved = draw.Float(EnergyFieldShader::kDissolved);
    return &Span;
}

platform::ShaderDescription Describe() {
    platform::ShaderDescription description;
    description.name = std::string(EnergyFieldShader::kName);
    description.bindSpan = &Bind;
    description.renderQueue = platform::RenderQueue::Transparent;
    description.blend = platform::software::BlendMode::Alpha;
    description.depthWrite = false;
    description.cull = platform::CullMode::Off;
    description.defaults.SetTexture(kMainTex, nullptr);
    description.defaults.SetColor(kColor, platform::Color(1.0f));
    description.defaults.SetFloat(EnergyFieldShader::kDissolved, 0.0f);
    return description;
}

// A fixed ragged pattern in 0..1, so every run dissolves alike.
float Ragged(int x, int y) {
    const float wave = std::sin(static_cast<float>(x) * 0.9f) * std::cos(static_cast<float>(y) * 0.7f);
    const float ripple = std::sin(static_cast<float>(x + 2 * y) * 0.45f);
    // Both terms lie in -1..1, so the quarter weights keep the sum within 0..1.
    return 0.5f + 0.25f * wave + 0.25f * ripple;
}

}  // namespace

std::shared_ptr<const platform::Shader> EnergyFieldShader::Get() { return ChunkShaders::FindOrRegister(kName, &Describe); }

std::shared_ptr<platform::Material> EnergyFieldShader::MakeMaterial() {
    auto texture = std::make_shared<platform::Texture2D>("EnergyField", kTextureSize, kTextureSize);
    const glm::vec3 glow(0.35f, 0.85f, 1.0f);
    const glm::vec3 line(0.9f, 1.0f, 1.0f);
    // 64 texels over 8 cells make 8 texels a cell, so lines one texel wide fall on columns and
    // rows 0, 8, 16 and so on.
    constexpr float cell = static_cast<float>(kTextureSize) / kGridCells;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // Texel centres mapped to -1..1: column 0 lands at -0.984 and column 63 at 0.984,
            // which keeps the disc centred.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / kTextureSize * 2.0f - 1.0f,
                              (static_cast<float>(y) + 0.5f) / kTextureSize * 2.0f - 1.0f);
            // Close to 1 in the middle, falling to 0 at the unit circle and staying 0 in the
            // corners beyond it.
            const float inside = std::max(0.0f, 1.0f - glm::length(p));
            const float cx = std::fmod(static_cast<float>(x), cell), cy = std::fmod(static_cast<float>(y), cell);
            const bool onLine = cx < 1.0f || cy < 1.0f;
            const glm::vec3 rgb = onLine ? line : glow;
            // The ragged factor runs from 0.7 to 1.3, so texels where `inside` is 0.5 get orders
            // between 0.35 and 0.65 and vanish at different moments. Order 0 keeps the corners
            // clear even before the dissolve starts.
            const float order = inside <= 0.0f ? 0.0f : std::min(1.0f, inside * (0.7f + 0.6f * Ragged(x, y)));
            texture->SetPixel(x, y, platform::Color(rgb, order));
        }
    }
    auto material = std::make_shared<platform::Material>(Get());
    material->SetMainTexture(std::move(texture));
    // This alpha multiplies the dissolve result, so the field is slightly see-through even when
    // whole.
    material->SetColor(platform::Color(1.0f, 1.0f, 1.0f, 0.85f));
    return material;
}

}  // namespace games::voxel
