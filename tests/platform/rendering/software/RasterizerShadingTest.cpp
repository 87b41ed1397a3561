/*
 * Checks what the rasterizer writes into covered pixels: blended bytes, stored depths and the
 * values handed to the fragment function. Each test draws into its own FrameTarget, calls Flush
 * and only then reads colours or depths back. Some compare with worked-out numbers; others render
 * the same scene twice, by span and per-pixel functions, in one draw or two, or on different
 * thread counts, and ask for equal results. Uniforms travel as untyped pointers, so whatever they
 * point to has to live until the Flush.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>

#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/VectorLevel.h"
#include "rendering/software/RasterTestSupport.h"

namespace platform::software {
namespace {

using testing::AtPixel;
using testing::DrawFullQuad;
using testing::FlatState;

// Pixels lie row by row from the bottom, four bytes each. Returning an array lets one EXPECT_EQ
// compare all four channels together.
std::array<int, 4> PixelBytes(const FrameTarget& target, int x, int y) {
    const uint8_t* p = target.ColorData() + (static_cast<size_t>(y) * static_cast<size_t>(target.Width()) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

glm::vec4 Bytes(int r, int g, int b, int a) { return glm::vec4(r, g, b, a) / 255.0f; }

// The alpha case puts red at 0.4 over blue: red is 0.4 * 255 = 102, blue 0.6 * 255 = 153, and
// alpha 0.4 + 0.4 * 0.6 = 0.64, which is 163. Additive keeps the target whole, so green is 200 +
// 102, held at 255, while its alpha combines as in the alpha case. Premultiplied takes the
// fragment's colour unscaled: red is 0.2 * 255 + 0.5 * 200 = 151.
TEST(SoftwareRasterBlendTest, EachModeCombinesFragmentAndTargetAndRoundsToBytes) {
    const struct {
        const char* name;
        BlendMode blend;
        glm::vec4 target;
        glm::vec4 fragment;
        std::array<int, 4> expected;
    } cases[] = {
        {"opaque rounds and clamps",
         BlendMode::Opaque,
         Bytes(10, 20, 30, 40),
         {100.4f / 255, 100.6f / 255, 1.5f, -0.2f},
         {100, 101, 255, 0}},
        {"alpha", BlendMode::Alpha, Bytes(0, 0, 255, 102), {1, 0, 0, 0.4f}, {102, 0, 153, 163}},
        {"additive", BlendMode::Additive, Bytes(100, 200, 0, 102), {1, 1, 0.2f, 0.4f}, {202, 255, 20, 163}},
        {"premultiplied", BlendMode::PremultipliedAlpha, Bytes(200, 100, 50, 255), {0.2f, 0.12f, 0, 0.5f}, {151, 81, 25, 255}},
    };
    Rasterizer rasterizer(1);
    for (const auto& c : cases) {
        FrameTarget target(2, 2);
        target.ClearColor(c.target);
        DrawFullQuad(rasterizer, target, FlatState(CullMode::Off, c.blend), c.fragment);
        rasterizer.Flush();
        // This pixel's centre lies on the diagonal the quad's two triangles share. If both drew it
        // the blend would apply twice, and the alpha case would read 163 in red instead of 102.
        EXPECT_EQ(PixelBytes(target, 1, 1), c.expected) << c.name;
    }
}

// Over white, red at 0.4 leaves (1, 0.6, 0.6). Blue at 0.4 then gives 0.6, 0.36 and 0.4 + 0.36 =
// 0.76, which are the bytes 153, 92 and 194. The other order swaps red and blue, so a pair of
// draws taken in the wrong order cannot pass.
TEST(SoftwareRasterBlendTest, LaterDrawsBlendOverEarlierOnes) {
    const glm::vec4 red(1, 0, 0, 0.4f);
    const glm::vec4 blue(0, 0, 1, 0.4f);
    const struct {
        glm::vec4 first, second;
        std::array<int, 4> expected;
    } cases[] = {{red, blue, {153, 92, 194, 255}}, {blue, red, {194, 92, 153, 255}}};
    Rasterizer rasterizer(2);
    for (const auto& c : cases) {
        FrameTarget target(100, 70);  // several tiles
        target.ClearColor({1, 1, 1, 1});
        DrawFullQuad(rasterizer, target, FlatState(CullMode::Off, BlendMode::Alpha), c.first);
        DrawFullQuad(rasterizer, target, FlatState(CullMode::Off, BlendMode::Alpha), c.second);
        rasterizer.Flush();
        // Opposite corners of the target fall in different tiles, so the order of the draws has to
        // hold in each of them.
        EXPECT_EQ(PixelBytes(target, 0, 0), c.expected);
        EXPECT_EQ(PixelBytes(target, 99, 69), c.expected);
    }
}

TEST(SoftwareRasterDepthTest, OpaqueResultDoesNotDependOnDrawOrder) {
    // Three overlapping squares at different depths; the nearest wins wherever they overlap.
    const struct {
        float x, y, z;
        glm::vec4 color;
    } squares[] = {{2, 2, 0.5f, {1, 0, 0, 1}}, {6, 4, -0.5f, {0, 1, 0, 1}}, {4, 8, 0.0f, {0, 0, 1, 1}}};
    // Starts from a plain RasterState because FlatState lets every depth pass and stores none,
    // which would leave the last square drawn on top.
    RasterState state;
    state.cull = CullMode::Off;
    Rasterizer rasterizer(3);
    // The order starts sorted, so next_permutation goes through all six orders and returns false
    // once it wraps back to this one.
    std::array<int, 3> order{0, 1, 2};
    std::vector<uint8_t> first;
    do {
        FrameTarget target(20, 20);
        target.ClearColor({0, 0, 0, 1});
        target.ClearDepth();
        for (const int s : order) {
            const auto& q = squares[s];
            const RasterVertex vertices[] = {AtPixel(q.x, q.y, 20, 20, q.z, q.color), AtPixel(q.x + 10, q.y, 20, 20, q.z, q.color),
                                             AtPixel(q.x + 10, q.y + 10, 20, 20, q.z, q.color),
                                             AtPixel(q.x, q.y + 10, 20, 20, q.z, q.color)};
            const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
            rasterizer.DrawTriangles(target, state, vertices, indices, &testing::VertexColor, nullptr);
        }
        rasterizer.Flush();
        const std::vector<uint8_t> bytes(target.ColorData(), target.ColorData() + 20 * 20 * 4);
        // Only the first order is checked against known colours; its bytes then become the
        // reference for the other five. Green lies at NDC -0.5, so the depth stored there is -0.5
        // * 0.5 + 0.5 = 0.25.
        if (first.empty()) {
            first = bytes;
            EXPECT_EQ(PixelBytes(target, 8, 9), (std::array<int, 4>{0, 255, 0, 255})) << "green is nearest where all three overlap";
            EXPECT_EQ(PixelBytes(target, 5, 10), (std::array<int, 4>{0, 0, 255, 255})) << "blue is in front of red";
            EXPECT_FLOAT_EQ(target.DepthData()[9 * 20 + 8], 0.25f) << "depth is NDC z mapped to 0..1";
        } else {
            EXPECT_EQ(bytes, first) << "order " << order[0] << order[1] << order[2];
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Both quads lie at NDC 0, a depth of 0.5, in front of the cleared 0.75. With Less the red one
// stores 0.5 and the green one fails, as 0.5 < 0.5 is false, so red stays 255. LessEqual lets
// green replace it. Entry 5 of the depths is pixel (1, 1) in rows of four.
TEST(SoftwareRasterDepthTest, EqualDepthPassesOnlyLessEqualAndWritesFollowTheState) {
    const struct {
        DepthTest test;
        bool write;
        int red;
        float depth;
    } cases[] = {
        {DepthTest::Less, true, 255, 0.5f},     // the second, equally deep draw fails
        {DepthTest::LessEqual, true, 0, 0.5f},  // and passes here
        {DepthTest::Always, false, 0, 0.75f},   // without writes the cleared depth stays
    };
    Rasterizer rasterizer(1);
    for (const auto& c : cases) {
        FrameTarget target(4, 4);
        target.ClearColor({0, 0, 0, 1});
        target.ClearDepth(0.75f);
        RasterState state = FlatState();
        state.depthTest = c.test;
        state.depthWrite = c.write;
        DrawFullQuad(rasterizer, target, state, {1, 0, 0, 1});
        DrawFullQuad(rasterizer, target, state, {0, 1, 0, 1});
        rasterizer.Flush();
        EXPECT_EQ(PixelBytes(target, 1, 1)[0], c.red) << "test " << static_cast<int>(c.test);
        EXPECT_FLOAT_EQ(target.DepthData()[5], c.depth) << "test " << static_cast<int>(c.test);
    }
}

// Rows are depth-tested several columns at once: wherever a row ends (in the last columns of the
// target's last row too), each pixel passes or fails by its own stored depth, at every vector level.
TEST(SoftwareRasterDepthTest, EachPixelOfARowPassesByItsOwnStoredDepth) {
    // A width of 21 is a multiple of neither 4 nor 8, so a row taken in groups of that many
    // columns ends in a partial group.
    constexpr int kWidth = 21, kHeight = 11;
    const struct {
        const char* name;
        glm::vec2 corners[3];
    } cases[] = {{"small, in the last row's last columns", {{14, 5}, {21, 11}, {13, 11}}},
                 {"wide, across the last row", {{0, 11}, {21, 11}, {9, 1}}},
                 {"small, inside", {{2, 2}, {9, 3}, {4, 8}}}};
    // Stored depths by column: nearer than the triangle's 0.5, equal, farther.
    const float stored[3] = {0.0f, 0.5f, 1.0f};
    const VectorLevel best = SupportedVectorLevel();
    Rasterizer rasterizer(1);
    for (const auto& c : cases) {
        for (const DepthTest test : {DepthTest::Less, DepthTest::LessEqual}) {
            for (const VectorLevel level : {VectorLevel::Baseline, VectorLevel::Avx2}) {
                if (SetVectorLevel(level) != level) continue;  // a processor without AVX2
                // Without stripes the stored depth is 1 everywhere, so the triangle's 0.5 passes
                // both tests and the picture shows plain coverage. With stripes the column x keeps
                // stored[x % 3], and the same triangle meets a different depth in each of three
                // neighbouring columns.
                const auto render = [&](bool striped) {
                    FrameTarget target(kWidth, kHeight);
                    target.ClearColor({0, 0, 0, 1});
                    target.ClearDepth(1.0f);
                    for (int x = 0; striped && x < kWidth; ++x) target.FillDepth({x, 0, x + 1, kHeight}, stored[x % 3]);
                    RasterState state = FlatState();
                    state.depthTest = test;
                    state.depthWrite = true;
                    std::vector<RasterVertex> vertices;
                    for (const glm::vec2 corner : c.corners)
                        vertices.push_back(AtPixel(corner.x, corner.y, kWidth, kHeight, 0.0f, {1, 0, 0, 1}));
                    rasterizer.DrawTriangles(target, state, vertices, std::vector<uint32_t>{0, 1, 2}, &testing::VertexColor, nullptr);
                    rasterizer.Flush();
                    return target;
                };
                const FrameTarget covered = render(false);
                const FrameTarget drawn = render(true);
                int shown = 0;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const float before = stored[x % 3];
                        const bool passes = test == DepthTest::Less ? 0.5f < before : 0.5f <= before;
                        // A pixel shows if the triangle covers it and its own column lets 0.5
                        // through: with Less that leaves the columns where x % 3 is 2, with
                        // LessEqual those where it is 1 or 2.
                        const bool expected = testing::Red(covered, x, y) != 0 && passes;
                        shown += expected ? 1 : 0;
                        const std::string where = std::string(c.name) + ", test " + std::to_string(static_cast<int>(test)) + ", AVX2 " +
                                                  std::to_string(level == VectorLevel::Avx2) + " at " + std::to_string(x) + ", " +
                                                  std::to_string(y);
                        EXPECT_EQ(testing::Red(drawn, x, y) != 0, expected) << where;
                        // A hidden pixel must also keep the depth it had, so a write that spills
                        // into a neighbouring column is caught even where the colour is right.
                        EXPECT_FLOAT_EQ(drawn.DepthData()[y * kWidth + x], expected ? 0.5f : before) << where;
                    }
                }
                EXPECT_GT(shown, 4) << c.name;
            }
        }
    }
    // The level set in the loop outlasts each draw, so it is put back for the tests that follow.
    // The checks above are non-fatal and do not return early, so a failed one does not skip this.
    SetVectorLevel(best);
}

TEST(SoftwareRasterDepthTest, TrianglesDrawnAgainWithLessEqualOverTheirOwnDepthsCoverTheirPixelsAgain) {
    // A small slanted triangle in every 8 x 8 block, its nearest corner on a pixel's centre, some in
    // perspective; the rest of the target nearer. Drawn hidden, then whatever the depth, then again
    // over their own depths: none may be taken for hidden then.
    constexpr int kWidth = 150;
    constexpr int kHeight = 90;
    uint32_t seed = 12345;
    // Repeatable numbers from a fixed seed; the unsigned product wraps, which is well defined.
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction lies in 0 to
    // 1 without reaching 1.
    const auto random = [&seed](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<RasterVertex> vertices;
    for (int y = 2; y < kHeight; y += 8) {
        for (int x = 2; x < kWidth; x += 8) {
            const float nearest = random(-0.9f, 0.5f);
            // Columns of blocks alternate between w = 1 and a random w, one value for a whole
            // triangle. Multiplying the complete clip position by it leaves the point on the
            // screen and its depth after the divide where they were.
            const float w = (x / 8) % 2 == 0 ? 1.0f : random(0.5f, 2.0f);
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            // The nearest corner second, so its depth is interpolated rather than taken as it is.
            // Leftmost, on two left edges, so its pixel is covered; the others within a pixel of it.
            const float corners[3][3] = {{cx + random(0.3f, 0.9f), cy - random(0.3f, 0.9f), nearest + random(0.0f, 0.3f)},
                                         {cx, cy, nearest},
                                         {cx + random(0.3f, 0.9f), cy + random(0.3f, 0.9f), nearest + random(0.0f, 0.3f)}};
            for (const auto& corner : corners) {
                RasterVertex vertex = AtPixel(corner[0], corner[1], kWidth, kHeight, corner[2]);
                vertex.clip *= w;
                vertices.push_back(vertex);
            }
        }
    }
    std::vector<uint32_t> indices(vertices.size());
    std::iota(indices.begin(), indices.end(), 0u);
    FrameTarget target(kWidth, kHeight);
    target.ClearColor({0, 0, 0, 1});
    // The nearest corner is at NDC -0.9 or farther, a depth of 0.05 at least, so against a stored
    // 0 the first LessEqual draw fails everywhere.
    target.ClearDepth(0.0f);
    RasterState state = FlatState();
    state.depthWrite = true;
    Rasterizer rasterizer(3);
    const struct {
        DepthTest test;
        glm::vec4 color;
    } draws[] = {
        {DepthTest::LessEqual, {0, 0, 1, 1}},  // behind the cleared depth: hidden everywhere
        {DepthTest::Always, {1, 0, 0, 1}},     // drawn whatever the depth, so the depths change
        {DepthTest::LessEqual, {0, 1, 0, 1}},  // over their own depths: drawn again
    };
    for (const auto& draw : draws) {
        // The same vertices are recoloured between draws with no Flush in between, so the test
        // counts on DrawTriangles being done with them when it returns.
        for (RasterVertex& vertex : vertices) vertex.color = draw.color;
        state.depthTest = draw.test;
        rasterizer.DrawTriangles(target, state, vertices, indices, &testing::VertexColor, nullptr);
    }
    rasterizer.Flush();
    int redOrBlue = 0;
    int green = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::array<int, 4> pixel = PixelBytes(target, x, y);
            // The cleared colour has no red, green or blue, so pixels outside the triangles count
            // for nothing. Any red left means the last draw missed a pixel the second one covered.
            redOrBlue += pixel[0] != 0 || pixel[2] != 0 ? 1 : 0;
            green += pixel[1] != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(redOrBlue, 0) << "pixels left to the earlier draws";
    // There are 19 by 11 blocks, so 209 triangles, and more than 104 green pixels are wanted.
    // Without this the check above would also pass on an empty picture.
    EXPECT_GT(green, static_cast<int>(vertices.size() / 3) / 2);
}

// Records each pixel's fragment input.
struct Recording {
    int width;
    std::vector<FragmentInput>* inputs;
    // One char for each pixel rather than vector<bool>, which packs flags together: threads
    // shading neighbouring pixels would then write to the same byte.
    std::vector<char>* seen;
};

glm::vec4 Record(const FragmentInput& in, const void* uniforms) {
    const auto& recording = *static_cast<const Recording*>(uniforms);
    // The input's pixel is a centre, and the cast drops its half: (3.5, 2.5) in rows of 64 becomes
    // 2 * 64 + 3 = 131. Different pixels write different elements, so the threads need no lock.
    const size_t index = static_cast<size_t>(in.pixel.y) * static_cast<size_t>(recording.width) + static_cast<size_t>(in.pixel.x);
    (*recording.inputs)[index] = in;
    (*recording.seen)[index] = 1;
    return {1, 1, 1, 1};
}

TEST(SoftwareRasterPerspectiveTest, UvColourAndDepthFollowTheSlantedSurface) {
    // A square leaning away from the camera: x = -1 + 2u, y = -1 + 2v, z = 2 + 2u.
    constexpr float kNear = 1.0f, kFar = 10.0f;
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, kNear, kFar);
    // The corner's uv is repeated as red and green, so the test can check that texture coordinates
    // and colours are interpolated by the same rule.
    const auto corner = [&](float u, float v) {
        return RasterVertex{projection * glm::vec4(-1 + 2 * u, -1 + 2 * v, 2 + 2 * u, 1), {u, v}, {u, v, 0, 1}};
    };
    const RasterVertex vertices[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    constexpr int kSize = 64;
    std::vector<FragmentInput> inputs(kSize * kSize);
    std::vector<char> seen(kSize * kSize, 0);
    // Only a pointer to this reaches the fragment function, so it and both vectors must stay alive
    // until the Flush below.
    const Recording recording{kSize, &inputs, &seen};
    FrameTarget target(kSize, kSize);
    RasterState state = FlatState();
    Rasterizer rasterizer(4);
    rasterizer.DrawTriangles(target, state, vertices, indices, &Record, &recording);
    rasterizer.Flush();

    int covered = 0;
    float worstAffineGap = 0.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!seen[static_cast<size_t>(y * kSize + x)]) continue;
            ++covered;
            // The ray through the pixel's centre, (a, b, 1) * z, meets the square where a * (2 + 2u) = -1 + 2u.
            const float a = ((x + 0.5f) / 32 - 1) / projection[0][0];
            const float b = ((y + 0.5f) / 32 - 1) / projection[1][1];
            // Solves a * (2 + 2u) = -1 + 2u for u. For a = 0 that is u = 0.5 and z = 3, and v then
            // follows from y = b * z = -1 + 2v.
            const float u = (1 + 2 * a) / (2 - 2 * a);
            const float z = 2 + 2 * u;
            const float v = (b * z + 1) / 2;
            // The bracket is the projection's z over w, from -1 at the near plane to 1 at the far
            // one. At z = 2 it is 11/9 - 10/9 = 1/9, a stored depth of about 0.556.
            const float depth = ((kFar + kNear) / (kFar - kNear) - 2 * kFar * kNear / (kFar - kNear) / z) * 0.5f + 0.5f;
            const FragmentInput& in = inputs[static_cast<size_t>(y * kSize + x)];
            ASSERT_NEAR(in.uv.x, u, 1e-4f) << "pixel (" << x << ", " << y << ")";
            ASSERT_NEAR(in.uv.y, v, 1e-4f) << "pixel (" << x << ", " << y << ")";
            ASSERT_NEAR(in.color.r, u, 1e-4f) << "pixel (" << x << ", " << y << ")";
            ASSERT_NEAR(in.color.g, v, 1e-4f) << "pixel (" << x << ", " << y << ")";
            ASSERT_NEAR(in.depth, depth, 1e-5f) << "pixel (" << x << ", " << y << ")";
            EXPECT_EQ(in.pixel, glm::vec2(x + 0.5f, y + 0.5f));
            // Where screen-linear interpolation would have put u.
            const float screenU = ((x + 0.5f) / 32 - 1 + 0.5f) / 0.75f;
            worstAffineGap = std::max(worstAffineGap, std::abs(screenU - u));
        }
    }
    // The loop skips pixels that were not shaded, so without a minimum the test would pass when
    // nothing was drawn.
    EXPECT_GT(covered, 500);
    EXPECT_GT(worstAffineGap, 0.1f) << "the surface is slanted enough to tell the two apart";
}

// A textured, tinted fragment over a uniform texture.
struct Material {
    // Borrowed, not owned: the texture has to outlive every draw that uses it, up to the Flush.
    const Texture2D* texture;
};

glm::vec4 Textured(const FragmentInput& in, const void* uniforms) {
    return Sample(*static_cast<const Material*>(uniforms)->texture, in.uv, FilterMode::Bilinear, WrapMode::Repeat) * in.color;
}

// The same shader over whole spans.
void TexturedSpan(FragmentSpan& span, const void* uniforms) {
    // A span arrives with its interpolated vertex colours already in r, g, b and a, so multiplying
    // the texels in gives the product Textured returns. Filter and wrap modes must match there, as
    // the determinism test expects equal bytes from both.
    SpanColors texel;
    SampleSpan(*static_cast<const Material*>(uniforms)->texture, span.u, span.v, span.count, FilterMode::Bilinear, WrapMode::Repeat, texel);
    for (int i = 0; i < span.count; ++i) {
        span.r[i] *= texel.r[i];
        span.g[i] *= texel.g[i];
        span.b[i] *= texel.b[i];
        span.a[i] *= texel.a[i];
    }
}

// Colours each pixel by where the shader was told it lies (red its column, green its row) and counts
// the spans.
struct SpanCount {
    // Uniforms reach the function as a pointer to const, so the counters are mutable to be raised
    // through it, and atomic so that spans shaded on several threads are not lost.
    mutable std::atomic<int> spans{0};
    mutable std::atomic<int> pixels{0};
};
void PositionSpan(FragmentSpan& span, const void* uniforms) {
    const auto& count = *static_cast<const SpanCount*>(uniforms);
    ++count.spans;
    count.pixels += span.count;
    for (int i = 0; i < span.count; ++i) {
        span.r[i] = static_cast<float>(span.x[i]) / 255.0f;
        span.g[i] = static_cast<float>(span.y[i]) / 255.0f;
        // Blue marks the pixel as written. The target is cleared to zero, and red and green may
        // rightly be 0 in column 0 or row 0, so they could not serve for this.
        span.b[i] = 1.0f;
        span.a[i] = 1.0f;
    }
}
glm::vec4 PositionFragment(const FragmentInput& in, const void*) {
    // Taking the floor of the centre gives the column and row that a span carries as x and y, so
    // both forms yield the same colours. Dividing by 255 makes the stored byte the column itself,
    // as long as the target is less than 256 wide.
    return {std::floor(in.pixel.x) / 255.0f, std::floor(in.pixel.y) / 255.0f, 1.0f, 1.0f};
}

// Small triangles' rows reach the shader together (those of one triangle, and of its neighbours in
// the draw), a large one's in several spans; either way each pixel is written where the shader saw it,
// with the pixels a nearer column hides left out.
TEST(SoftwareRasterSpanTest, RowsShareSpansAndEveryPixelKeepsItsPlace) {
    constexpr int kSize = 64;
    const struct {
        const char* name;
        std::vector<glm::vec2> corners;
        bool oneSpan;
    } cases[] = {{"small", {{2, 2}, {11, 4}, {4, 10}}, true},
                 {"two small side by side", {{2, 2}, {11, 4}, {4, 10}, {11, 4}, {12, 11}, {4, 10}}, true},
                 {"large", {{1, 1}, {63, 8}, {20, 60}}, false}};
    Rasterizer rasterizer(1);
    for (const auto& c : cases) {
        // Draws the case with the span function or the per-pixel one. The triangles lie at depth
        // 0.5: they pass Less against the 1.0 around them and fail against the 0.0 in column 5,
        // which cuts a gap through their rows.
        const auto render = [&](bool spans, SpanCount& count) {
            FrameTarget target(kSize, kSize);
            target.ClearColor({0, 0, 0, 0});
            target.FillDepth({0, 0, kSize, kSize}, 1.0f);
            target.FillDepth({5, 0, 6, kSize}, 0.0f);
            RasterState state = FlatState();
            state.depthTest = DepthTest::Less;
            std::vector<RasterVertex> vertices;
            std::vector<uint32_t> indices;
            for (const glm::vec2 corner : c.corners) {
                indices.push_back(static_cast<uint32_t>(vertices.size()));
                vertices.push_back(AtPixel(corner.x, corner.y, kSize, kSize));
            }
            if (spans) {
                rasterizer.DrawTriangles(target, state, vertices, indices, &PositionSpan, &count);
            } else {
                rasterizer.DrawTriangles(target, state, vertices, indices, &PositionFragment, nullptr);
            }
            rasterizer.Flush();
            return std::vector<uint8_t>(target.ColorData(), target.ColorData() + kSize * kSize * 4);
        };
        SpanCount count;
        const std::vector<uint8_t> spans = render(true, count);
        int written = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const uint8_t* pixel = &spans[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
                if (pixel[2] == 0) continue;
                ++written;
                EXPECT_EQ(pixel[0], x) << c.name << " at " << x << ", " << y;
                EXPECT_EQ(pixel[1], y) << c.name << " at " << x << ", " << y;
                EXPECT_NE(x, 5) << c.name << ": the nearer column hides this pixel";
            }
        }
        EXPECT_GT(written, 20) << c.name;
        // The shader must have been given just the pixels that were written. A hidden pixel left
        // in a span, or one shaded twice, would make the count larger than the picture shows.
        EXPECT_EQ(count.pixels.load(), written) << c.name;
        if (c.oneSpan) {
            EXPECT_EQ(count.spans.load(), 1) << c.name;
        } else {
            EXPECT_GT(count.spans.load(), 1) << c.name;
        }
        // The per-pixel function gets null uniforms and counts nothing; this only fills the
        // lambda's parameter.
        SpanCount unused;
        EXPECT_TRUE(render(false, unused) == spans) << c.name << ": the per-pixel function sees the same places";
    }
}

// Leaves the span as it came, so the interpolated vertex colours are what gets blended.
void KeepVertexColor(FragmentSpan&, const void*) {}

// Triangles of one draw that overlap meet as they would in draws of their own: each blends over and
// depth-tests against the one before.
TEST(SoftwareRasterSpanTest, OverlappingTrianglesOfOneDrawMeetInTheirOrder) {
    constexpr int kSize = 16;
    // Colours that vary over each triangle, so that the two may share a span.
    const glm::vec4 red(1, 0, 0, 0.5f);
    const glm::vec4 blue(0, 0, 1, 0.5f);
    const glm::vec4 shades[3] = {glm::vec4(0.0f), glm::vec4(0, 0.2f, 0, 0), glm::vec4(0, 0, 0.1f, 0.2f)};
    const struct {
        const char* name;
        BlendMode blend;
        DepthTest depthTest;
        float firstZ, secondZ;
    } cases[] = {{"blended", BlendMode::Alpha, DepthTest::Always, 0, 0},
                 {"far then near", BlendMode::Opaque, DepthTest::Less, 0.5f, -0.5f},
                 {"near then far", BlendMode::Opaque, DepthTest::Less, -0.5f, 0.5f}};
    for (const auto& c : cases) {
        const auto render = [&](bool oneDraw) {
            FrameTarget target(kSize, kSize);
            target.ClearColor({1, 1, 1, 1});
            target.FillDepth({0, 0, kSize, kSize}, 1.0f);
            RasterState state = FlatState(CullMode::Off, c.blend);
            state.depthTest = c.depthTest;
            // The second triangle can only be tested against the first if the first one's depth is
            // stored, and FlatState leaves that off.
            state.depthWrite = true;
            std::vector<RasterVertex> vertices;
            // Both triangles use the same three corners, so they overlap at every pixel they cover
            // and their order decides each one.
            for (const auto& [color, z] : {std::pair{red, c.firstZ}, std::pair{blue, c.secondZ}}) {
                const glm::vec2 corners[3] = {{2, 2}, {12, 3}, {5, 12}};
                for (int k = 0; k < 3; ++k) vertices.push_back(AtPixel(corners[k].x, corners[k].y, kSize, kSize, z, color + shades[k]));
            }
            Rasterizer rasterizer(1);
            if (oneDraw) {
                rasterizer.DrawTriangles(target, state, vertices, std::vector<uint32_t>{0, 1, 2, 3, 4, 5}, &KeepVertexColor, nullptr);
            } else {
                rasterizer.DrawTriangles(target, state, vertices, std::vector<uint32_t>{0, 1, 2}, &KeepVertexColor, nullptr);
                rasterizer.DrawTriangles(target, state, vertices, std::vector<uint32_t>{3, 4, 5}, &KeepVertexColor, nullptr);
            }
            rasterizer.Flush();
            return std::vector<uint8_t>(target.ColorData(), target.ColorData() + kSize * kSize * 4);
        };
        const std::vector<uint8_t> apart = render(false);
        EXPECT_TRUE(render(true) == apart) << c.name;
        // Guards against two blank renders agreeing: the target starts all white, so some byte
        // must differ from 255.
        EXPECT_NE(std::count(apart.begin(), apart.end(), uint8_t{255}), kSize * kSize * 4) << c.name << ": the triangles show";
    }
}

constexpr int kBusyWidth = 160, kBusyHeight = 120;  // 3 x 2 tiles

// A busy frame of overlapping triangles with every blend mode, depth tests and a texture.
std::pair<std::vector<uint8_t>, std::vector<float>> RenderBusyFrame(int threads, bool spans) {
    Texture2D texture("checker", 8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            texture.SetPixel(x, y, Color((x * 37 % 8) / 7.0f, (y * 5 % 8) / 7.0f, ((x + y) % 2) * 1.0f, 0.3f + 0.1f * (x % 7)));
    }
    const Material material{&texture};
    uint32_t seed = 12345;
    // The fixed seed starts afresh in each call, so every run draws the same triangles whatever
    // its thread count or shader form.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    FrameTarget target(kBusyWidth, kBusyHeight);
    target.ClearColor({0.1f, 0.2f, 0.3f, 1});
    target.ClearDepth();
    Rasterizer rasterizer(threads);
    for (int draw = 0; draw < 40; ++draw) {
        std::vector<RasterVertex> vertices;
        std::vector<uint32_t> indices;
        for (uint32_t t = 0; t < 4; ++t) {
            for (int k = 0; k < 3; ++k) {
                // Each vertex has its own w between 0.5 and 2.5, so attributes are interpolated in
                // perspective. Position is multiplied by w beforehand and lands within 1.2 of the
                // centre in NDC after the divide, so that some triangles reach past the target's
                // edges.
                const float w = 0.5f + 2 * next();
                vertices.push_back({{(next() * 2.4f - 1.2f) * w, (next() * 2.4f - 1.2f) * w, (next() * 2 - 1) * w, w},
                                    {next() * 3, next() * 3},
                                    {next(), next(), next(), next()}});
            }
            indices.insert(indices.end(), {3 * t, 3 * t + 1, 3 * t + 2});
        }
        RasterState state;
        // Culling and depth test step together in threes and blending in fours, so their
        // combinations repeat every 12 draws. Depth writes go with the even blend values. The
        // casts reach values 0 to 2 and 0 to 3 only, so an enumerator added beyond those would not
        // be drawn here.
        state.cull = static_cast<CullMode>(draw % 3);
        state.blend = static_cast<BlendMode>(draw % 4);
        state.depthTest = static_cast<DepthTest>(draw % 3);
        state.depthWrite = draw % 2 == 0;
        if (spans) {
            rasterizer.DrawTriangles(target, state, vertices, indices, &TexturedSpan, &material);
        } else {
            rasterizer.DrawTriangles(target, state, vertices, indices, &Textured, &material);
        }
    }
    rasterizer.Flush();
    const size_t pixels = kBusyWidth * kBusyHeight;
    // Copies the results out, since the target dies with this call. The Flush above comes first,
    // while the texture and material the shaders read are still alive.
    return {std::vector<uint8_t>(target.ColorData(), target.ColorData() + pixels * 4),
            std::vector<float>(target.DepthData(), target.DepthData() + pixels)};
}

// One thread with the per-pixel function is the reference. The first run changes only the thread
// count, the second the shader form as well, so a failure in the second alone points to the span
// function or to the higher count. Comparison is exact, without a tolerance: blending depends on
// order, and a tile that took its triangles in another order would differ.
TEST(SoftwareRasterDeterminismTest, ThreadCountAndShaderFormDoNotChangeAByte) {
    const auto single = RenderBusyFrame(1, false);
    // Counts the pixels whose stored depth ended below 1. More than 5000 of the 19200 are needed,
    // so that equal but nearly empty frames do not pass.
    const size_t touched = static_cast<size_t>(std::count_if(single.second.begin(), single.second.end(), [](float d) { return d < 1.0f; }));
    EXPECT_GT(touched, 5000u) << "the frame is busy";
    const struct {
        int threads;
        bool spans;
    } runs[] = {{3, false}, {8, true}};
    for (const auto& run : runs) {
        const auto other = RenderBusyFrame(run.threads, run.spans);
        EXPECT_TRUE(other.first == single.first)
            << run.threads << " threads" << (run.spans ? ", span shader," : "") << " changed the colours";
        EXPECT_TRUE(other.second == single.second)
            << run.threads << " threads" << (run.spans ? ", span shader," : "") << " changed the depths";
    }
}

}  // namespace
}  // namespace platform::software
