/*
 * Implements the built-in shaders as software fragment functions and hands each out as one shared
 * object, built on first use. For a draw, a bind function resolves textures and colours into a
 * uniform struct and returns the span function that reads it; FlatOf then finds the byte version
 * for flat spans. The uniforms travel as an untyped pointer, so a bind function, its span function
 * and the flat counterpart must agree on the struct.
 */
#include "platform/rendering/shading/BuiltinShaders.h"

#include <algorithm>
#include <array>

#include "platform/rendering/shading/GlitterShaders.h"
#include "platform/rendering/shading/PackedColor.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/TextureSlot.h"

namespace platform::software {
namespace {

constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMaskTex = "_MaskTex";
constexpr std::string_view kMaskedTexture = "_MaskedTexture";

struct TextureUniforms {
    TextureSlot main;
};

struct ColorUniforms {
    glm::vec4 color;
};

struct SpriteUniforms {
    TextureSlot main;
    glm::vec4 color;
};

// Serves two shaders: the second slot holds _MaskTex for BindUI and _MaskedTexture for
// BindMaskedTexture.
struct UIUniforms {
    TextureSlot main;
    TextureSlot mask;
};

// The slot's texture is dereferenced unchecked, so callers test it first.
void Sample(const TextureSlot& slot, const FragmentSpan& span, SpanColors& out) {
    SampleSpan(*slot.texture, span.u, span.v, span.count, slot.filter, slot.wrap, out);
}

// The span's colours times the texels', channel by channel.
void Modulate(FragmentSpan& span, const SpanColors& texels) {
    // The channels are separate arrays, each scaled in its own pass. A red of 0.8 times a texel's
    // 0.5 leaves 0.4.
    for (int i = 0; i < span.count; ++i) span.r[i] *= texels.r[i];
    for (int i = 0; i < span.count; ++i) span.g[i] *= texels.g[i];
    for (int i = 0; i < span.count; ++i) span.b[i] *= texels.b[i];
    for (int i = 0; i < span.count; ++i) span.a[i] *= texels.a[i];
}

void Fill(float* channel, int count, float value) { std::fill(channel, channel + count, value); }

// The texels are the fragments' bytes.
void TextureSpan(FragmentSpan& span, const void* uniforms) {
    // No null check is needed, because BindTexture returns this function only when it has a
    // texture. The vertex colours are not read.
    const TextureSlot& slot = UniformsAs<TextureUniforms>(uniforms).main;
    SampleSpanPacked(*slot.texture, span.u, span.v, span.count, slot.filter, slot.wrap, span.rgba);
    // Tells the span's consumer that the result is in rgba and not in the float channels.
    span.packed = true;
}

// Overwrites the colours the span came with, so vertex colours have no effect. It also serves the
// error shader and textured draws without a texture.
void ColorSpan(FragmentSpan& span, const void* uniforms) {
    const glm::vec4 color = UniformsAs<ColorUniforms>(uniforms).color;
    Fill(span.r, span.count, color.r);
    Fill(span.g, span.count, color.g);
    Fill(span.b, span.count, color.b);
    Fill(span.a, span.count, color.a);
}

// The vertex colours are the span's colours on entry.
void VertexColorSpan(FragmentSpan& /*span*/, const void* /*uniforms*/) {}

void SpriteSpan(FragmentSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<SpriteUniforms>(uniforms);
    // Skipping the product for a missing texture has the same result as multiplying by white.
    if (u.main.texture) {
        SpanColors texels;
        Sample(u.main, span, texels);
        Modulate(span, texels);
    }
    for (int i = 0; i < span.count; ++i) span.r[i] *= u.color.r;
    for (int i = 0; i < span.count; ++i) span.g[i] *= u.color.g;
    for (int i = 0; i < span.count; ++i) span.b[i] *= u.color.b;
    for (int i = 0; i < span.count; ++i) span.a[i] *= u.color.a;
}

void UISpan(FragmentSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<UIUniforms>(uniforms);
    SpanColors texels;
    if (u.main.texture) {
        Sample(u.main, span, texels);
        Modulate(span, texels);
    }
    // Only alpha is scaled, so the mask fades the picture without darkening it: an alpha of 0.8
    // under a mask alpha of 0.5 becomes 0.4. The buffer can be reused because the main texels are
    // already multiplied in.
    if (u.mask.texture) {
        Sample(u.mask, span, texels);
        for (int i = 0; i < span.count; ++i) span.a[i] *= texels.a[i];
    }
}

// The picture's texels, then those of the masked texture at the same coordinates: the texture shows
// through the picture's shape.
void MaskedTextureSpan(FragmentSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<UIUniforms>(uniforms);
    SpanColors texels;
    // Both textures multiply all four channels, unlike the mask in UISpan, and a missing one
    // counts as white. Products commute, so the order of the slots does not matter.
    for (const TextureSlot* slot : {&u.main, &u.mask}) {
        if (!slot->texture) continue;
        Sample(*slot, span, texels);
        Modulate(span, texels);
    }
}

// The byte counterparts for flat spans (sprites, the UI, text): the same colours, each product of
// bytes rounded.

// The slot's texels times the tint, or the tint alone without a texture.
void TintedTexels(const TextureSlot& slot, FlatSpan& span, uint32_t tint) {
    if (!slot.texture) {
        std::fill_n(span.rgba, span.count, tint);
        return;
    }
    // The texels go straight into the output and are tinted there, so no second buffer is needed.
    SampleFlat(*slot.texture, slot.filter, slot.wrap, span, span.rgba);
    TintPacked(span.rgba, span.count, tint);
}

// White is passed as the tint so that the span's own colour plays no part, as in TextureSpan.
void TextureFlat(FlatSpan& span, const void* uniforms) { TintedTexels(UniformsAs<TextureUniforms>(uniforms).main, span, kPackedWhite); }

void ColorFlat(FlatSpan& span, const void* uniforms) {
    std::fill_n(span.rgba, span.count, PackedColor(UniformsAs<ColorUniforms>(uniforms).color));
}

// A flat span has one colour for all its pixels, so it is packed once and repeated.
void VertexColorFlat(FlatSpan& span, const void* /*uniforms*/) { std::fill_n(span.rgba, span.count, PackedColor(span.color)); }

void SpriteFlat(FlatSpan& span, const void* uniforms) {
    const auto& u = UniformsAs<SpriteUniforms>(uniforms);
    // The two colours are multiplied as floats and packed once, so the tint is rounded a single
    // time: 0.5 times 0.5 is packed as 0.25.
    TintedTexels(u.main, span, PackedColor(span.color * u.color));
}

// The picture tinted by the vertex colour, then combined with the mask's texels where there is one.
void MaskedFlat(FlatSpan& span, const void* uniforms, void (*combine)(uint32_t* pixels, const uint32_t* by, int count)) {
    const auto& u = UniformsAs<UIUniforms>(uniforms);
    TintedTexels(u.main, span, PackedColor(span.color));
    if (!u.mask.texture) return;
    // A fixed buffer on the stack: span.count must not exceed kMaxPixels.
    uint32_t mask[FlatSpan::kMaxPixels];
    SampleFlat(*u.mask.texture, u.mask.filter, u.mask.wrap, span, mask);
    combine(span.rgba, mask, span.count);
}

// Takes the combine step that matches UISpan, where the mask acts on alpha alone.
void UIFlat(FlatSpan& span, const void* uniforms) { MaskedFlat(span, uniforms, &ModulateAlphaPacked); }

// Takes the combine step that matches MaskedTextureSpan, where the second texture acts on colour
// and alpha.
void MaskedTextureFlat(FlatSpan& span, const void* uniforms) { MaskedFlat(span, uniforms, &ModulatePacked); }

// Goes by the function the bind returned, not by the shader, so a UI draw that fell back to
// VertexColorSpan gets VertexColorFlat. A new span function needs a line here as well as a flat
// partner that reads the same uniform struct; one that is not listed gives null.
FlatSpanFunction FlatOf(SpanFunction bound) {
    if (bound == &TextureSpan) return &TextureFlat;
    if (bound == &ColorSpan) return &ColorFlat;
    if (bound == &VertexColorSpan) return &VertexColorFlat;
    if (bound == &SpriteSpan) return &SpriteFlat;
    if (bound == &UISpan) return &UIFlat;
    if (bound == &MaskedTextureSpan) return &MaskedTextureFlat;
    return nullptr;
}

// Placing the struct and choosing its reader in one spot keeps the two matched for the three bind
// functions that end here.
SpanFunction BindColorOf(ShaderUniforms& uniforms, glm::vec4 color) {
    uniforms.Emplace<ColorUniforms>().color = color;
    return &ColorSpan;
}

// Without a texture, a textured shader reads white.
SpanFunction BindTexture(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    const TextureSlot main = TextureSlot::Of(draw.Texture(kMainTex));
    // This fallback is what lets TextureSpan use its texture without a check.
    if (!main.texture) return BindColorOf(uniforms, glm::vec4(1.0f));
    uniforms.Emplace<TextureUniforms>().main = main;
    return &TextureSpan;
}

// When neither the material nor the globals have _Color, the lookup gives the zero vector and the
// fill is transparent black.
SpanFunction BindColor(const ShaderDraw& draw, ShaderUniforms& uniforms) { return BindColorOf(uniforms, draw.Vector(kColor)); }

SpanFunction BindSprite(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<SpriteUniforms>();
    // The slot may stay empty: SpriteSpan and TintedTexels both test it, so one span function
    // covers both cases.
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    u.color = draw.Vector(kColor);
    return &SpriteSpan;
}

SpanFunction BindUI(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<UIUniforms>();
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    u.mask = TextureSlot::Of(draw.Texture(kMaskTex));
    // A plain coloured rectangle needs no sampling.
    return u.main.texture || u.mask.texture ? &UISpan : &VertexColorSpan;
}

SpanFunction BindMaskedTexture(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<UIUniforms>();
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    u.mask = TextureSlot::Of(draw.Texture(kMaskedTexture));
    // With neither texture the span keeps its vertex colours. The struct has been placed by then,
    // but VertexColorSpan does not read it.
    return u.main.texture || u.mask.texture ? &MaskedTextureSpan : &VertexColorSpan;
}

SpanFunction BindVertexColor(const ShaderDraw& /*draw*/, ShaderUniforms& /*uniforms*/) { return &VertexColorSpan; }

// Reads nothing from the draw, so the magenta appears whatever properties the material has.
SpanFunction BindError(const ShaderDraw& /*draw*/, ShaderUniforms& uniforms) { return BindColorOf(uniforms, {1.0f, 0.0f, 1.0f, 1.0f}); }

// White leaves a product unchanged. Without this entry a lookup could end at the zero vector,
// which would make a sprite invisible.
ShaderProperties WithColor() {
    ShaderProperties properties;
    properties.SetColor(kColor, Color(1.0f));
    return properties;
}

// Both faces drawn, no depth writes: for alpha-blended and full-target shaders.
ShaderDescription FaceBoth(std::string name, int queue, BlendMode blend, DepthTest depthTest, ShaderSpanBindFunction bind) {
    ShaderDescription description;
    description.name = std::move(name);
    description.renderQueue = queue;
    description.blend = blend;
    description.depthTest = depthTest;
    // A blended surface that wrote depth could hide things behind it that are drawn later, though
    // they should show through.
    description.depthWrite = false;
    description.cull = platform::CullMode::Off;
    description.bindSpan = bind;
    description.flatSpan = &FlatOf;
    return description;
}

// _MainTex x vertex colour x _Color, alpha blended, no depth writes, both faces.
ShaderDescription SpriteShader(std::string name) {
    ShaderDescription description =
        FaceBoth(std::move(name), RenderQueue::Transparent, BlendMode::Alpha, DepthTest::LessEqual, &BindSprite);
    description.defaults = WithColor();
    return description;
}

// Opaque geometry with depth, back faces culled: the description's defaults.
ShaderDescription OpaqueShader(std::string name, ShaderProperties defaults, ShaderSpanBindFunction bind) {
    ShaderDescription description;
    description.name = std::move(name);
    description.defaults = std::move(defaults);
    description.bindSpan = bind;
    description.flatSpan = &FlatOf;
    return description;
}

std::shared_ptr<const Shader> Make(ShaderDescription description) { return std::make_shared<const Shader>(std::move(description)); }

}  // namespace

const std::shared_ptr<const Shader>& BuiltinShaders::UnlitTexture() {
    // The language initialises a local static once, on the first call, even when threads race for
    // it. Later calls return the same object, so shaders can be compared by pointer.
    static const auto shader = Make(OpaqueShader("Unlit/Texture", {}, &BindTexture));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::UnlitColor() {
    static const auto shader = Make(OpaqueShader("Unlit/Color", WithColor(), &BindColor));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::VertexColor() {
    static const auto shader = Make(OpaqueShader("Vertex Color", {}, &BindVertexColor));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::SpritesDefault() {
    static const auto shader = Make(SpriteShader("Sprites/Default"));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::SpritesFrontFace() {
    static const auto shader = [] {
        ShaderDescription description = SpriteShader("Sprites/FrontFace");
        // The one difference from Sprites/Default: a sprite seen from behind is not drawn.
        description.cull = platform::CullMode::Back;
        return Make(std::move(description));
    }();
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::UIDefault() {
    // The depth test passes regardless of what the scene has drawn, so geometry can't cover the
    // UI.
    static const auto shader = Make(FaceBoth("UI/Default", RenderQueue::Transparent, BlendMode::Alpha, DepthTest::Always, &BindUI));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::UIMaskedTexture() {
    static const auto shader = [] {
        ShaderDescription description =
            FaceBoth("UI/MaskedTexture", RenderQueue::Transparent, BlendMode::Alpha, DepthTest::Always, &BindMaskedTexture);
        // A null texture still makes an entry, so the defaults list the property while it reads as
        // no texture.
        description.defaults.SetTexture(kMaskedTexture, nullptr);
        return Make(std::move(description));
    }();
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::BlitCopy() {
    // Opaque blending without a depth test lets the source's texels replace what the target holds.
    // The source reaches BindTexture as _MainTex.
    static const auto shader = Make(FaceBoth("Hidden/BlitCopy", RenderQueue::Overlay, BlendMode::Opaque, DepthTest::Always, &BindTexture));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::GlitterPostprocess() {
    static const auto shader = Make(GlitterShaders::Mask());
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::MixGlittersPostprocess() {
    static const auto shader = Make(GlitterShaders::Mix());
    return shader;
}

// Left out of All, so a library lookup by name does not find it unless a game registers that name.
// Culling is off so the magenta shows from both sides.
const std::shared_ptr<const Shader>& BuiltinShaders::Error() {
    static const auto shader = [] {
        ShaderDescription description = OpaqueShader("Hidden/InternalErrorShader", {}, &BindError);
        description.cull = platform::CullMode::Off;
        return Make(std::move(description));
    }();
    return shader;
}

std::span<const std::shared_ptr<const Shader>> BuiltinShaders::All() {
    // Static because the returned span only points into the array. The size must equal the number
    // of entries: a surplus entry does not compile, but a missing one leaves a null pointer, which
    // ShaderLibrary::Find would dereference.
    static const std::array<std::shared_ptr<const Shader>, 10> all = {
        UnlitTexture(), UnlitColor(),      VertexColor(), SpritesDefault(),     SpritesFrontFace(),
        UIDefault(),    UIMaskedTexture(), BlitCopy(),    GlitterPostprocess(), MixGlittersPostprocess()};
    return all;
}

}  // namespace platform::software
