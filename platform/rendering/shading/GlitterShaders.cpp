#include "platform/rendering/shading/GlitterShaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/math/Color.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/TextureSlot.h"

namespace platform::software {
namespace {

constexpr std::string_view kMainTex = "_MainTex";
// Twinkles repeat after this many seconds; kRate twinkles of a cell fit it a whole number of times,
// so the wrap falls between two twinkles, and the float time keeps its precision.
constexpr float kPeriod = 4000.0f;
// Luma below which the picture has no twinkles, and above which they show fully.
constexpr float kDark = 0.35f;
constexpr float kBright = 0.75f;
constexpr Color kWarmWhite{1.0f, 0.94f, 0.78f, 1.0f};

struct MaskUniforms {
    TextureSlot main;
    float time;
};

struct MixUniforms {
    TextureSlot main;
    TextureSlot mask;
    glm::vec4 tint;
};

// A 32-bit integer hash with good avalanche (Wellons' "lowbias32").
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

uint32_t CellHash(int cellX, int cellY) { return Hash(static_cast<uint32_t>(cellX) * 0x9E3779B1u ^ Hash(static_cast<uint32_t>(cellY))); }

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A four-pointed star at pixel offset (dx, dy) from its centre: full in the middle, fading along the
// arms, a faint glow between them.
float Star(int dx, int dy) {
    if (dx == 0 || dy == 0) {
        const int distance = dx + dy;
        return distance <= GlitterShaders::kArm ? 1.0f - static_cast<float>(distance) / (GlitterShaders::kArm + 1.0f) : 0.0f;
    }
    return dx == 1 && dy == 1 ? 0.3f : 0.0f;
}

// The twinkle at mask pixel (x, y), x and y 0 or more, at `time` (within 0..kPeriod): 0..1.
float Twinkle(int x, int y, float time) {
    constexpr int kCell = GlitterShaders::kCell;
    constexpr int kArm = GlitterShaders::kArm;
    const int cellX = x / kCell;
    const int cellY = y / kCell;
    const uint32_t cell = CellHash(cellX, cellY);
    const float beat = time * GlitterShaders::kRate + static_cast<float>(cell >> 8) * (1.0f / 16777216.0f);
    const float count = std::floor(beat);
    const uint32_t twinkle = Hash(cell ^ static_cast<uint32_t>(static_cast<int32_t>(count)) * 0x85EBCA77u);
    if ((twinkle & 0xFFu) >= GlitterShaders::kShare) return 0.0f;
    // Centres keep kArm pixels from the cell's sides, so a star never crosses into the next cell.
    constexpr uint32_t kPlaces = kCell - 2 * kArm;
    const int centreX = cellX * kCell + kArm + static_cast<int>((twinkle >> 8) % kPlaces);
    const int centreY = cellY * kCell + kArm + static_cast<int>((twinkle >> 16) % kPlaces);
    const float shape = Star(std::abs(x - centreX), std::abs(y - centreY));
    if (shape == 0.0f) return 0.0f;
    // 0 at both ends of the twinkle's time, 1 halfway.
    const float rise = 1.0f - std::abs(2.0f * (beat - count) - 1.0f);
    return shape * rise * rise * (3.0f - 2.0f * rise);
}

// The slot's texels, or white without a texture.
void SampleOrWhite(const TextureSlot& slot, const FragmentSpan& span, SpanColors& out) {
    if (slot.texture) {
        SampleSpan(*slot.texture, span.u, span.v, span.count, slot.filter, slot.wrap, out);
        return;
    }
    for (float* channel : {out.r, out.g, out.b, out.a}) std::fill(channel, channel + span.count, 1.0f);
}

void MaskSpan(FragmentSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<MaskUniforms>(uniforms);
    SpanColors picture;
    SampleOrWhite(u.main, span, picture);
    for (int i = 0; i < span.count; ++i) {
        const float luma = 0.299f * picture.r[i] + 0.587f * picture.g[i] + 0.114f * picture.b[i];
        const float brightness = SmoothStep(kDark, kBright, luma);
        span.r[i] = brightness > 0.0f ? brightness * Twinkle(span.x[i], span.y[i], u.time) : 0.0f;
    }
    std::fill(span.g, span.g + span.count, 0.0f);
    std::fill(span.b, span.b + span.count, 0.0f);
    std::fill(span.a, span.a + span.count, 1.0f);
}

void MixSpan(FragmentSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<MixUniforms>(uniforms);
    SpanColors picture;
    SampleOrWhite(u.main, span, picture);
    std::copy_n(picture.r, span.count, span.r);
    std::copy_n(picture.g, span.count, span.g);
    std::copy_n(picture.b, span.count, span.b);
    std::copy_n(picture.a, span.count, span.a);
    if (!u.mask.texture) return;
    SpanColors mask;
    SampleSpan(*u.mask.texture, span.u, span.v, span.count, u.mask.filter, u.mask.wrap, mask);
    const glm::vec3 tint = glm::vec3(u.tint) * u.tint.a;
    for (int i = 0; i < span.count; ++i) span.r[i] += tint.r * mask.r[i];
    for (int i = 0; i < span.count; ++i) span.g[i] += tint.g * mask.r[i];
    for (int i = 0; i < span.count; ++i) span.b[i] += tint.b * mask.r[i];
}

SpanFunction BindMask(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<MaskUniforms>();
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    const float time = draw.Vector(ShaderDraw::kTime).y;
    u.time = std::isfinite(time) ? std::fmod(time, kPeriod) : 0.0f;
    return &MaskSpan;
}

SpanFunction BindMix(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<MixUniforms>();
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    u.mask = TextureSlot::Of(draw.Texture(GlitterShaders::kMaskTexture));
    u.tint = draw.Vector(GlitterShaders::kColor);
    return &MixSpan;
}

ShaderDescription Blit(std::string name, ShaderSpanBindFunction bind) {
    return {std::move(name), RenderQueue::Overlay, BlendMode::Opaque, DepthTest::Always, false, platform::CullMode::Off, {}, nullptr, bind};
}

}  // namespace

ShaderDescription GlitterShaders::Mask() { return Blit("Hidden/GlitterPostprocess", &BindMask); }

ShaderDescription GlitterShaders::Mix() {
    ShaderDescription description = Blit("Hidden/MixGlittersPostprocess", &BindMix);
    description.defaults.SetColor(kColor, kWarmWhite);
    return description;
}

}  // namespace platform::software
