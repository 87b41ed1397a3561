/*
 * Checks that the built-in shaders colour pixels alike whether they shade whole spans, flat byte
 * rows or single pixels. Each case pairs a built-in shader with a reference fragment function;
 * Render draws either one over the same background and the tests compare the resulting bytes,
 * exactly for the perspective quad and within a small tolerance for flat ones. Two more tests work
 * without the built-ins: one pits a red span function against a green flat function to see which
 * pixels and depths a flat row touches, the other hands FragmentStage a made-up span and compares
 * it with integer blend formulas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/rendering/shading/BuiltinShaders.h"
#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/FlatSpan.h"
#include "platform/rendering/shading/TextureSlot.h"
#include "platform/software/DrawSubmitter.h"
#include "platform/software/FragmentStage.h"

namespace platform::software {
namespace {

// The built-in shaders' formulas one pixel at a time, the way the per-pixel path runs them.
struct ReferenceUniforms {
    TextureSlot main;
    TextureSlot mask;
    glm::vec4 color;
};

// A slot without a texture reads as opaque white, which changes nothing in a product: the sprite
// case without a texture comes out as vertex colour times "_Color".
glm::vec4 Read(const TextureSlot& slot, glm::vec2 uv) {
    return slot.texture ? Sample(*slot.texture, uv, slot.filter, slot.wrap) : glm::vec4(1.0f);
}

glm::vec4 TextureReference(const FragmentInput& in, const void* u) { return Read(UniformsAs<ReferenceUniforms>(u).main, in.uv); }
glm::vec4 ColorReference(const FragmentInput&, const void* u) { return UniformsAs<ReferenceUniforms>(u).color; }
glm::vec4 VertexColorReference(const FragmentInput& in, const void*) { return in.color; }
glm::vec4 ErrorReference(const FragmentInput&, const void*) { return {1.0f, 0.0f, 1.0f, 1.0f}; }
glm::vec4 SpriteReference(const FragmentInput& in, const void* u) {
    const auto& r = UniformsAs<ReferenceUniforms>(u);
    return Read(r.main, in.uv) * in.color * r.color;
}
glm::vec4 UIReference(const FragmentInput& in, const void* u) {
    const auto& r = UniformsAs<ReferenceUniforms>(u);
    glm::vec4 color = Read(r.main, in.uv) * in.color;
    // Only the mask's alpha counts and it scales only the alpha, unlike MaskedTextureReference,
    // where the second picture multiplies all four channels.
    if (r.mask.texture) color.a *= Read(r.mask, in.uv).a;
    return color;
}

// The test puts the same picture in "_MaskTex" and "_MaskedTexture".
glm::vec4 MaskedTextureReference(const FragmentInput& in, const void* u) {
    const auto& r = UniformsAs<ReferenceUniforms>(u);
    glm::vec4 color = Read(r.main, in.uv) * in.color;
    if (r.mask.texture) color *= Read(r.mask, in.uv);
    return color;
}

// The fragment function is a template argument, so each instance is a plain function that fits
// BuiltinCase::reference. It stores a ReferenceUniforms, and the fragment functions read that same
// type back through UniformsAs, so both sides must agree on it.
template <FragmentFunction fragment>
FragmentFunction BindReference(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<ReferenceUniforms>();
    u.main = TextureSlot::Of(draw.Texture("_MainTex"));
    u.mask = TextureSlot::Of(draw.Texture("_MaskTex"));
    u.color = draw.Vector("_Color");
    return fragment;
}

// A picture with every alpha from clear to solid and uneven colours.
std::shared_ptr<Texture2D> Picture(int size, FilterMode filter, TextureWrapMode wrap) {
    auto texture = std::make_shared<Texture2D>("picture", size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The remainder runs from 0 to 10, so alpha moves in tenths from 0 to 1: x = 1, y = 2
            // gives 11 % 11 = 0, a clear texel, and x = 2, y = 0 gives 10, a solid one.
            const float alpha = static_cast<float>((x * 5 + y * 3) % 11) / 10.0f;
            // The green product is reduced modulo size as an integer before the cast; at size 5
            // the rows get 0, 0.4, 0.8, 0.2 and 0.6.
            texture->SetPixel(x, y, Color(static_cast<float>(x) / size, static_cast<float>(y * 7 % size) / size, 0.3f, alpha));
        }
    }
    texture->filterMode = filter;
    texture->wrapMode = wrap;
    return texture;
}

// A leaning quad with its own w per corner (perspective), uvs past 0..1 and a colour per corner.
std::vector<RasterVertex> Quad() {
    return {{{-0.9f, -0.8f, 0.1f, 1.0f}, {-0.3f, -0.2f}, {1.0f, 0.5f, 0.2f, 0.9f}},
            {{1.6f, -1.4f, 0.4f, 2.0f}, {1.4f, -0.1f}, {0.2f, 1.0f, 0.6f, 0.3f}},
            {{1.1f, 1.5f, 0.9f, 1.5f}, {1.2f, 1.3f}, {0.7f, 0.1f, 1.0f, 1.0f}},
            {{-0.7f, 0.9f, 0.2f, 1.0f}, {-0.1f, 1.1f}, {0.4f, 0.8f, 0.9f, 0.6f}}};
}

// Flat quads, one colour on every corner and no perspective, as sprites and the UI draw: one upright
// over the texture's rows, one turned, both with uvs past 0..1.
std::vector<RasterVertex> FlatQuad(bool turned) {
    const glm::vec4 color{0.8f, 0.9f, 0.5f, 0.85f};
    // The lean pushes the corners alternately along x and y, which turns the quad: the first goes
    // from (-0.8, -0.9) to (-0.45, -0.9), the second from (0.9, -0.7) to (0.9, -0.35).
    const float lean = turned ? 0.35f : 0.0f;
    return {{{-0.8f + lean, -0.9f, 0.0f, 1.0f}, {-0.2f, -0.1f}, color},
            {{0.9f, -0.7f + lean, 0.0f, 1.0f}, {1.3f, -0.1f}, color},
            {{0.7f - lean, 0.8f, 0.0f, 1.0f}, {1.3f, 1.2f}, color},
            {{-0.9f, 0.6f - lean, 0.0f, 1.0f}, {-0.2f, 1.2f}, color}};
}

// The largest difference of a channel between two pictures.
int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    // The bytes promote to int before the subtraction, so a negative difference keeps its size for
    // abs. The loop follows a's length, so b must be at least as long.
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// Width and height of the square targets. A picture read back has 48 * 48 * 4 = 9216 bytes, four
// per pixel.
constexpr int kSize = 48;

// Draws a vertex-coloured background and then the quad through the shader; returns the bytes.
std::vector<uint8_t> Render(const Shader& shader, const ShaderDraw& draw, const std::vector<RasterVertex>& quad = Quad()) {
    FrameTarget target(kSize, kSize);
    DrawSubmitter submitter(2);
    const TargetView view = TargetView::Whole(target, true);
    submitter.Clear(view, true, true, Color(0.2f, 0.4f, 0.6f, 0.8f));
    // The colour varies across the target and alpha runs from 0.2 to 1, so a blending shader meets
    // a changing destination instead of one constant.
    const std::vector<RasterVertex> background = {{{-1, -1, 0.5f, 1}, {}, {1, 0, 0, 1}},
                                                  {{1, -1, 0.5f, 1}, {}, {0, 1, 0, 0.5f}},
                                                  {{1, 1, 0.5f, 1}, {}, {0, 0, 1, 1}},
                                                  {{-1, 1, 0.5f, 1}, {}, {1, 1, 0, 0.2f}}};
    // Two triangles that share the diagonal from corner 0 to corner 2. Background and quad list
    // their corners in the same order, so one index list serves both.
    const std::vector<uint32_t> indices = {0, 2, 1, 0, 3, 2};
    const ShaderProperties none;
    submitter.Draw(view, *BuiltinShaders::VertexColor(), ShaderDraw{none, none, nullptr}, background, indices, true);
    submitter.Draw(view, shader, draw, quad, indices, true);
    // The target's bytes are copied only after Flush, which completes the submitted draws.
    submitter.Flush();
    return {target.ColorData(), target.ColorData() + kSize * kSize * 4};
}

// One built-in shader with the binder of its per-pixel twin. The two flags tell ForEachBuiltin
// which textures to supply, so a shader can be listed several times, once for each combination.
struct BuiltinCase {
    const char* name;
    const std::shared_ptr<const Shader>& shader;
    ShaderBindFunction reference;
    bool mainTexture;
    bool maskTexture;
};

// The shaders come from function calls, so the table is filled during static initialisation,
// before the tests run.
const BuiltinCase kBuiltinCases[] = {
    {"Unlit/Texture", BuiltinShaders::UnlitTexture(), &BindReference<&TextureReference>, true, false},
    {"Unlit/Texture without a texture", BuiltinShaders::UnlitTexture(), &BindReference<&TextureReference>, false, false},
    {"Hidden/BlitCopy", BuiltinShaders::BlitCopy(), &BindReference<&TextureReference>, true, false},
    {"Unlit/Color", BuiltinShaders::UnlitColor(), &BindReference<&ColorReference>, false, false},
    {"Vertex Color", BuiltinShaders::VertexColor(), &BindReference<&VertexColorReference>, false, false},
    {"error", BuiltinShaders::Error(), &BindReference<&ErrorReference>, false, false},
    {"Sprites/Default", BuiltinShaders::SpritesDefault(), &BindReference<&SpriteReference>, true, false},
    {"Sprites/Default without a texture", BuiltinShaders::SpritesDefault(), &BindReference<&SpriteReference>, false, false},
    {"UI/Default", BuiltinShaders::UIDefault(), &BindReference<&UIReference>, true, false},
    {"UI/Default with a mask", BuiltinShaders::UIDefault(), &BindReference<&UIReference>, true, true},
    {"UI/Default with only a mask", BuiltinShaders::UIDefault(), &BindReference<&UIReference>, false, true},
    {"UI/Default plain", BuiltinShaders::UIDefault(), &BindReference<&UIReference>, false, false},
    {"UI/MaskedTexture", BuiltinShaders::UIMaskedTexture(), &BindReference<&MaskedTextureReference>, true, true},
    {"UI/MaskedTexture with only the masked texture", BuiltinShaders::UIMaskedTexture(), &BindReference<&MaskedTextureReference>, false,
     true},
    {"UI/MaskedTexture without the masked texture", BuiltinShaders::UIMaskedTexture(), &BindReference<&MaskedTextureReference>, true,
     false},
};

// Runs `check` for every built-in case with its draw and its per-pixel twin.
template <class Check>
void ForEachBuiltin(Check check) {
    // The two pictures differ in size, filter and wrap mode, so a mix-up of main texture and mask
    // would change the result. They live only in this function and the draw holds a bare pointer
    // to one, so check must finish its drawing before it returns.
    const auto bilinear = Picture(7, FilterMode::Bilinear, TextureWrapMode::Repeat);
    const auto point = Picture(5, FilterMode::Point, TextureWrapMode::Clamp);
    for (const BuiltinCase& c : kBuiltinCases) {
        ShaderProperties material;
        material.SetColor("_Color", Color(0.9f, 0.6f, 1.0f, 0.7f));
        if (c.maskTexture) {
            material.SetTexture("_MaskTex", point);
            material.SetTexture("_MaskedTexture", point);
        }
        const ShaderProperties globals;
        const ShaderDraw draw{material, globals, c.mainTexture ? bilinear.get() : nullptr};

        // Copying the whole description keeps the other settings equal, so only the way of shading
        // differs between the twins.
        ShaderDescription perPixel = c.shader->Description();
        perPixel.bindSpan = nullptr;
        perPixel.bind = c.reference;
        // A failed ASSERT returns from this function, so a built-in without a span path ends the
        // whole loop rather than being compared per pixel against per pixel.
        ASSERT_NE(c.shader->Description().bindSpan, nullptr) << c.name;
        check(c, draw, Shader(perPixel));
    }
}

TEST(SoftwareRasterBuiltinShaderTest, SpanShadersGiveThePerPixelBytes) {
    ForEachBuiltin([](const BuiltinCase& c, const ShaderDraw& draw, const Shader& perPixel) {
        // Quad has perspective and a different colour at each corner, so this covers the rows that
        // are not flat, and here no rounding allowance is given.
        EXPECT_EQ(Render(*c.shader, draw), Render(perPixel, draw)) << c.name;
    });
}

// Flat quads shade on bytes: each product rounded, bilinear weights in 256ths; within two steps of
// the per-pixel floats, on the same pixels.
TEST(SoftwareRasterBuiltinShaderTest, FlatSpansGiveThePerPixelBytesWithinRounding) {
    ForEachBuiltin([](const BuiltinCase& c, const ShaderDraw& draw, const Shader& perPixel) {
        // This ASSERT leaves only the lambda, so the remaining built-ins are still checked.
        ASSERT_NE(c.shader->Description().flatSpan, nullptr) << c.name;
        for (const bool turned : {false, true}) {
            const std::vector<RasterVertex> quad = FlatQuad(turned);
            EXPECT_LE(MaxDifference(Render(*c.shader, draw, quad), Render(perPixel, draw, quad)), 2) << c.name << (turned ? " turned" : "");
        }
    });
}

// Flat rows reach the byte shader, with the pixels the depth test keeps (stripes in front leave gaps)
// and their depths, where the span shader would see the same pixels.
void RedSpan(FragmentSpan& span, const void*) {
    std::fill_n(span.r, span.count, 1.0f);
    std::fill_n(span.g, span.count, 0.0f);
    std::fill_n(span.b, span.count, 0.0f);
    std::fill_n(span.a, span.count, 1.0f);
}
// In little-endian memory 0xFF00FF00 is the bytes 0, 255, 0, 255: opaque green, the pattern the
// test below searches for.
void GreenFlat(FlatSpan& span, const void*) { std::fill_n(span.rgba, span.count, 0xFF00FF00u); }
SpanFunction BindRed(const ShaderDraw&, ShaderUniforms&) { return &RedSpan; }
// Answers with the flat counterpart of a span function. The argument can be ignored because
// BindRed returns nothing but RedSpan.
FlatSpanFunction GreenOf(SpanFunction) { return &GreenFlat; }

TEST(SoftwareRasterBuiltinShaderTest, FlatRowsShadeThePixelsThatPassTheDepthTest) {
    // Draws the same turned quad with or without a flat function; with nullptr the rows can only
    // go through RedSpan. The colour bytes are returned and the depths go out through the
    // parameter.
    const auto render = [](ShaderFlatSpanFunction flat, std::vector<float>& depth) {
        FrameTarget target(kSize, kSize);
        target.ClearColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
        target.FillDepth({0, 0, kSize, kSize}, 1.0f);
        // The stripes begin at columns 0, 5, 10 and so on up to 45, so a row of the quad is broken
        // into several pieces.
        for (int x = 0; x < kSize; x += 5) target.FillDepth({x, 0, x + 2, kSize}, 0.25f);
        ShaderDescription description;
        description.bindSpan = &BindRed;
        description.flatSpan = flat;
        description.cull = platform::CullMode::Off;
        DrawSubmitter submitter(2);
        const ShaderProperties none;
        const std::vector<uint32_t> indices = {0, 2, 1, 0, 3, 2};
        submitter.Draw(TargetView::Whole(target, true), Shader(description), ShaderDraw{none, none, nullptr}, FlatQuad(true), indices,
                       false);
        submitter.Flush();
        depth.assign(target.DepthData(), target.DepthData() + kSize * kSize);
        return std::vector<uint8_t>(target.ColorData(), target.ColorData() + kSize * kSize * 4);
    };
    std::vector<float> flatDepth, spanDepth;
    std::vector<uint8_t> flat = render(&GreenOf, flatDepth);
    const std::vector<uint8_t> spans = render(nullptr, spanDepth);
    bool green = false;
    for (size_t i = 0; i < flat.size(); i += 4) {
        // Green pixels are repainted red so that the two pictures can be compared whole. The
        // cleared background has some of every colour channel and cannot be mistaken for green;
        // alpha needs no change, since both functions write it as solid.
        if (flat[i] == 0 && flat[i + 1] == 255 && flat[i + 2] == 0) {
            green = true;
            flat[i] = 255;
            flat[i + 1] = 0;
        }
    }
    // Without this check the comparison would also pass if the flat function had never run.
    EXPECT_TRUE(green);
    EXPECT_EQ(flat, spans);
    EXPECT_EQ(flatDepth, spanDepth);
}

// Alphas in runs long and short of clear, solid and in between, as a soft-edged sprite gives.
TEST(SoftwareRasterBlendRunTest, RunsOfClearAndSolidPixelsBlendToTheFormulasBytes) {
    // With gaps the last pixel lands at x = kMaxPixels + 1, so the row needs room beyond a full
    // span.
    constexpr int kWidth = FragmentSpan::kMaxPixels + 4;
    // The pattern has 35 entries and repeats along the span. It holds nine clear pixels, ten solid
    // ones, short pairs of each, and values outside 0..1 (-0.5 and eight times 2).
    const float alphas[] = {0, 0, 0,     0, 0, 0, 0, 0,     0,     0.5f, 1, 1, 1, 1, 1, 1, 1, 1,
                            1, 1, 0.25f, 0, 0, 1, 1, 0.75f, -0.5f, 2,    2, 2, 2, 2, 2, 2, 2};
    // On bytes, each product over 255 rounded to nearest.
    const auto over255 = [](int value) { return static_cast<int>(std::lround(static_cast<double>(value) / 255.0)); };
    struct BlendCase {
        BlendMode blend;
        int (*combine)(int src, int dst, int a);
    };
    // With s = 200, d = 100 and a = 51, Alpha gives (10200 + 20400) / 255 = 120, Additive 100 + 40
    // = 140, and PremultipliedAlpha 200 + 80 = 280, capped at 255.
    const BlendCase cases[] = {
        {BlendMode::Alpha, [](int s, int d, int a) { return static_cast<int>(std::lround((s * a + d * (255 - a)) / 255.0)); }},
        {BlendMode::Additive, [](int s, int d, int a) { return std::min(255, d + static_cast<int>(std::lround(s * a / 255.0))); }},
        {BlendMode::PremultipliedAlpha,
         [](int s, int d, int a) { return std::min(255, s + static_cast<int>(std::lround(d * (255 - a) / 255.0))); }},
    };
    for (const BlendCase& c : cases) {
        for (const bool gaps : {false, true}) {
            std::vector<uint8_t> pixels(kWidth * 4);
            // 37 shares no factor with 256, so 256 bytes in a row take every value once and the
            // destination covers the full range.
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 % 256);
            const std::vector<uint8_t> before = pixels;
            FragmentStage stage;
            stage.blend = c.blend;
            stage.color = pixels.data();
            stage.width = kWidth;
            FragmentSpan span;
            span.count = FragmentSpan::kMaxPixels;
            for (int i = 0; i < span.count; ++i) {
                // The jump lies between i = 30 and i = 31, inside the run of 2s at 27 to 34, so a
                // solid run is also tested where its pixels are not neighbours.
                span.x[i] = gaps && i > 30 ? i + 2 : i;
                span.y[i] = 0;
                span.a[i] = alphas[i % std::size(alphas)];
                span.r[i] = static_cast<float>(i) / 50.0f;         // some above 1
                span.g[i] = 1.0f - static_cast<float>(i) / 40.0f;  // some below 0
                span.b[i] = 0.5f;
            }
            stage.Write(span);
            for (int i = 0; i < span.count; ++i) {
                const uint8_t* dst = &before[static_cast<size_t>(span.x[i]) * 4];
                const int a = ByteValue(span.a[i]);
                const int src[3] = {ByteValue(span.r[i]), ByteValue(span.g[i]), ByteValue(span.b[i])};
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(pixels[static_cast<size_t>(span.x[i]) * 4 + k], c.combine(src[k], dst[k], a))
                        << "blend " << static_cast<int>(c.blend) << " pixel " << i << " channel " << k;
                }
                // Alpha follows the same formula in all three blend modes, which is why it stands
                // outside combine.
                EXPECT_EQ(pixels[static_cast<size_t>(span.x[i]) * 4 + 3], a + over255(dst[3] * (255 - a))) << i;
            }
            // Pixels 31 and 32 are the ones skipped, two times four bytes. Without gaps the length
            // is 0 and memcmp reports equality.
            EXPECT_EQ(std::memcmp(&pixels[31 * 4], &before[31 * 4], gaps ? 8 : 0), 0) << "the gap is left alone";
        }
    }
}

}  // namespace
}  // namespace platform::software
