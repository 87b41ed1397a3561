// One frame of the software rasterizer on a 1920 x 1080 target: an opaque full-screen background
// picture, 200 alpha-blended 120 x 120 textured quads (a 64 x 64 texture, bilinear) scattered over it
// and 100 small UI quads on top, one draw each, then the flush over the tile workers. Time and heap
// allocations per frame, by thread count (0: all cores), with span shaders and with one call per pixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "FrameMeasure.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/software/Rasterizer.h"

namespace {

using namespace platform;
using namespace platform::software;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct TextureUniforms {
    const Texture2D* texture;
};

glm::vec4 TexturedTimesColor(const FragmentInput& in, const void* uniforms) {
    return Sample(*static_cast<const TextureUniforms*>(uniforms)->texture, in.uv, FilterMode::Bilinear, WrapMode::Clamp) * in.color;
}

void TexturedTimesColorSpan(FragmentSpan& span, const void* uniforms) {
    SpanColors texel;
    SampleSpan(*static_cast<const TextureUniforms*>(uniforms)->texture, span.u, span.v, span.count, FilterMode::Bilinear, WrapMode::Clamp,
               texel);
    for (int i = 0; i < span.count; ++i) {
        span.r[i] *= texel.r[i];
        span.g[i] *= texel.g[i];
        span.b[i] *= texel.b[i];
        span.a[i] *= texel.a[i];
    }
}

void Paint(Texture2D& texture, float alpha) {
    const int size = texture.Width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            texture.SetPixel(
                x, y, Color(x / (size - 1.0f), y / (size - 1.0f), ((x / 8 + y / 8) % 2) * 1.0f, alpha * (0.5f + 0.5f * ((x + y) % 2))));
        }
    }
}

// A screen-aligned quad from pixel (x, y), w x h, as two counter-clockwise triangles.
struct Quad {
    RasterVertex vertices[4];
};

Quad MakeQuad(float x, float y, float w, float h, glm::vec4 color) {
    const auto at = [](float px, float py) { return glm::vec4(px / kWidth * 2 - 1, py / kHeight * 2 - 1, 0, 1); };
    return {{{at(x, y), {0, 0}, color}, {at(x + w, y), {1, 0}, color}, {at(x + w, y + h), {1, 1}, color}, {at(x, y + h), {0, 1}, color}}};
}

template <typename Shader>
void DrawFrame(Rasterizer& rasterizer, FrameTarget& target, Shader shader, const TextureUniforms (&uniforms)[3], const Quad& background,
               const std::vector<Quad>& sprites, const std::vector<Quad>& ui) {
    static constexpr uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    RasterState opaque;
    opaque.depthTest = DepthTest::Always;
    opaque.depthWrite = false;
    RasterState blended = opaque;
    blended.blend = BlendMode::Alpha;
    rasterizer.ClearColor(target, {0, 0, 0, 1});
    rasterizer.DrawTriangles(target, opaque, background.vertices, indices, shader, &uniforms[0]);
    for (const Quad& quad : sprites) rasterizer.DrawTriangles(target, blended, quad.vertices, indices, shader, &uniforms[1]);
    for (const Quad& quad : ui) rasterizer.DrawTriangles(target, blended, quad.vertices, indices, shader, &uniforms[2]);
    rasterizer.Flush();
}

// range(0): threads; range(1): 1 for span shaders, 0 for one call per pixel.
void RasterFrame(benchmark::State& state) {
    Rasterizer rasterizer(static_cast<int>(state.range(0)));
    const bool spans = state.range(1) != 0;
    FrameTarget target(kWidth, kHeight);
    Texture2D background("background", 64, 64), sprite("sprite", 64, 64), button("button", 32, 32);
    Paint(background, 1.0f);
    Paint(sprite, 0.8f);
    Paint(button, 0.9f);
    const TextureUniforms uniforms[3] = {{&background}, {&sprite}, {&button}};

    uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const Quad backgroundQuad = MakeQuad(0, 0, kWidth, kHeight, glm::vec4(1));
    std::vector<Quad> sprites;
    for (int i = 0; i < 200; ++i) {
        sprites.push_back(MakeQuad(next() * (kWidth - 120), next() * (kHeight - 120), 120, 120, {1, 1, 1, 0.5f + 0.5f * next()}));
    }
    std::vector<Quad> ui;
    for (int i = 0; i < 100; ++i) ui.push_back(MakeQuad(20 + (i % 20) * 94.0f, 20 + (i / 20) * 60.0f, 80, 40, {1, 1, 1, 1}));
    const auto frame = [&] {
        if (spans) {
            DrawFrame(rasterizer, target, &TexturedTimesColorSpan, uniforms, backgroundQuad, sprites, ui);
        } else {
            DrawFrame(rasterizer, target, &TexturedTimesColor, uniforms, backgroundQuad, sprites, ui);
        }
    };
    for (int i = 0; i < 3; ++i) frame();  // buffers grown

    bench::MeasureFrames(state, frame);
    state.counters["threads"] = rasterizer.ThreadCount();
    state.counters["centre_red"] = target.ColorData()[(static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4];
}

BENCHMARK(RasterFrame)->ArgNames({"threads", "spans"})->ArgsProduct({{0, 1, 4, 8}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
