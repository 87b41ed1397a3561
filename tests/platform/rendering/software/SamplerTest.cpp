/*
 * Checks that the ways of reading a texture agree with one another. Sample, which takes one
 * coordinate, is first held to a hand-written table of texels and weights; it then serves as the
 * reference for the functions that fill whole spans. SampleSpan and SampleSpanPacked take a
 * coordinate per pixel and must match it exactly, while SampleFlat steps along a line in fixed
 * point and is allowed a small difference in bytes. Clamp and repeat, odd texture sizes, NaN, huge
 * coordinates and partly filled blocks are covered along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/VectorLevel.h"

namespace platform::software {
namespace {

// Texel (x, y) of a 4 x 2 texture: distinct in every channel.
glm::vec4 TexelValue(int x, int y) { return glm::vec4(x * 60, y * 200, 10 + x * 20 + y * 100, 255 - x * 10 - y * 40) / 255.0f; }

using Texels = std::vector<std::pair<glm::ivec2, float>>;  // texel and weight

// Coordinates and the texels of TexelValue they mix.
struct FilterCase {
    FilterMode filter;
    WrapMode wrap;
    glm::vec2 uv;
    // The weights of a case sum to 1. Texels that would coincide after clamping are merged into
    // one entry.
    Texels expected;
};
// A point sample takes the texel at floor(u * width): u = 1 gives 4, which clamp turns into 3 and
// repeat into 0. A bilinear sample measures from texel centres, u * width - 0.5: u = 0.25 gives
// 0.5, an even mix of texels 0 and 1. Under repeat u = 0.0625 gives -0.25, so texel -1, which
// wraps to 3, weighs 0.25 and texel 0 weighs 0.75.
const FilterCase kFilterCases[] = {
    {FilterMode::Point, WrapMode::Clamp, {0.125f, 0.25f}, {{{0, 0}, 1}}},
    {FilterMode::Point, WrapMode::Clamp, {0.99f, 0.99f}, {{{3, 1}, 1}}},
    {FilterMode::Point, WrapMode::Clamp, {1.0f, 1.0f}, {{{3, 1}, 1}}},
    {FilterMode::Point, WrapMode::Clamp, {1.5f, -0.5f}, {{{3, 0}, 1}}},
    {FilterMode::Point, WrapMode::Repeat, {1.125f, 0.25f}, {{{0, 0}, 1}}},
    {FilterMode::Point, WrapMode::Repeat, {-0.125f, 0.75f}, {{{3, 1}, 1}}},
    {FilterMode::Point, WrapMode::Repeat, {1.0f, 0.0f}, {{{0, 0}, 1}}},
    {FilterMode::Bilinear, WrapMode::Clamp, {0.375f, 0.25f}, {{{1, 0}, 1}}},
    {FilterMode::Bilinear, WrapMode::Clamp, {0.25f, 0.25f}, {{{0, 0}, 0.5f}, {{1, 0}, 0.5f}}},
    {FilterMode::Bilinear, WrapMode::Clamp, {0.25f, 0.5f}, {{{0, 0}, 0.25f}, {{1, 0}, 0.25f}, {{0, 1}, 0.25f}, {{1, 1}, 0.25f}}},
    {FilterMode::Bilinear, WrapMode::Clamp, {0.0f, 0.0f}, {{{0, 0}, 1}}},
    {FilterMode::Bilinear, WrapMode::Clamp, {2.0f, 1.0f}, {{{3, 1}, 1}}},
    {FilterMode::Bilinear, WrapMode::Repeat, {0.0f, 0.25f}, {{{3, 0}, 0.5f}, {{0, 0}, 0.5f}}},
    {FilterMode::Bilinear, WrapMode::Repeat, {1.375f, -1.75f}, {{{1, 0}, 1}}},
    {FilterMode::Bilinear, WrapMode::Repeat, {0.375f, 0.0f}, {{{1, 1}, 0.5f}, {{1, 0}, 0.5f}}},
    {FilterMode::Bilinear, WrapMode::Repeat, {0.0625f, 0.25f}, {{{3, 0}, 0.25f}, {{0, 0}, 0.75f}}},
};

// Mixes the listed texels from TexelValue rather than from the texture, so the result doesn't
// depend on the code under test.
glm::vec4 Expected(const FilterCase& c) {
    glm::vec4 expected(0.0f);
    for (const auto& [texel, weight] : c.expected) expected += TexelValue(texel.x, texel.y) * weight;
    return expected;
}

std::string Describe(const FilterCase& c) {
    return std::string(c.filter == FilterMode::Point ? "point" : "bilinear") + (c.wrap == WrapMode::Clamp ? " clamp" : " repeat") +
           " at (" + std::to_string(c.uv.x) + ", " + std::to_string(c.uv.y) + ")";
}

class SoftwareRasterSampleTest : public ::testing::Test {
protected:
    SoftwareRasterSampleTest() {
        for (int y = 0; y < 2; ++y) {
            // The values are whole bytes over 255, from 0 to 200 in the first two channels and at
            // least 185 in alpha, so none is out of range.
            for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, TexelValue(x, y));
        }
    }
    // Sides that are powers of two keep the table's products such as 0.375 * 4 exact in float.
    Texture2D texture{"grid", 4, 2};
};

TEST_F(SoftwareRasterSampleTest, FilterAndWrapTable) {
    for (const FilterCase& c : kFilterCases) {
        const glm::vec4 expected = Expected(c);
        const glm::vec4 sampled = Sample(texture, c.uv, c.filter, c.wrap);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(sampled[channel], expected[channel], 1e-6f) << Describe(c) << " channel " << channel;
        }
    }
}

TEST_F(SoftwareRasterSampleTest, BilinearAtTexelCentresReturnsTheTexels) {
    // Thirds and fifths have no exact float, so a coordinate may miss the centre by a rounding
    // error and pick up a trace of a neighbour. Comparing bytes instead of floats absorbs that;
    // under repeat the neighbour of an edge texel lies on the opposite side.
    Texture2D odd("odd", 3, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) odd.SetPixel(x, y, glm::vec4(x * 100 + 7, y * 50 + 3, (x * 31 + y * 17) % 256, 128 + x) / 255.0f);
    }
    for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 3; ++x) {
                const glm::vec4 sampled = Sample(odd, {(x + 0.5f) / 3.0f, (y + 0.5f) / 5.0f}, FilterMode::Bilinear, wrap);
                const glm::vec4 texel = odd.GetPixel(x, y);
                for (int channel = 0; channel < 4; ++channel) EXPECT_EQ(ToByte(sampled[channel]), ToByte(texel[channel])) << x << ", " << y;
            }
        }
    }
    // Power-of-two sides land exactly on the centres.
    const glm::vec4 centre = Sample(texture, {0.625f, 0.75f}, FilterMode::Bilinear, WrapMode::Clamp);
    // 0.625 * 4 - 0.5 = 2 and 0.75 * 2 - 0.5 = 1: both fractions are zero, so texel (2, 1) has the
    // full weight.
    for (int channel = 0; channel < 4; ++channel) EXPECT_FLOAT_EQ(centre[channel], TexelValue(2, 1)[channel]);
}

TEST_F(SoftwareRasterSampleTest, NonFiniteAndHugeCoordinatesStayInsideTheTexture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
            // NaN has to read as coordinate 0, under either filter and wrap mode.
            EXPECT_EQ(Sample(texture, {nan, nan}, filter, wrap), Sample(texture, {0, 0}, filter, wrap));
            // 1e30 is far beyond the range of an int, so the coordinate must be folded or clamped
            // before it becomes a texel index.
            for (const glm::vec2 uv : {glm::vec2(inf, -inf), glm::vec2(1e30f, -1e30f)}) {
                const glm::vec4 far = Sample(texture, uv, filter, wrap);
                // The lowest alpha in the texture is 185 / 255, so a positive alpha and a finite
                // red are what a read from inside it gives.
                EXPECT_TRUE(std::isfinite(far.r) && far.a > 0.0f);
            }
        }
    }
}

// Whole spans and spans ending inside a block of lanes; packed, each channel the byte of the float.
TEST_F(SoftwareRasterSampleTest, SpansSampleToTheSameBitsAsSinglePixels) {
    float u[FragmentSpan::kMaxPixels];
    float v[FragmentSpan::kMaxPixels];
    for (int i = 0; i < FragmentSpan::kMaxPixels; ++i) {
        // The coordinates run across the texture's edges in opposite directions: u passes 0 at
        // pixel 19 and 1 at pixel 33, v falls below 1 at pixel 23 and below 0 at pixel 42. One
        // span thus meets texels inside, past both ends and around the seams.
        u[i] = -1.3f + 0.071f * static_cast<float>(i);
        v[i] = 2.2f - 0.053f * static_cast<float>(i);
    }
    for (const int count : {FragmentSpan::kMaxPixels, 61, 3}) {
        for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
            for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
                SpanColors colors;
                SampleSpan(texture, u, v, count, filter, wrap, colors);
                uint32_t packed[FragmentSpan::kMaxPixels];
                SampleSpanPacked(texture, u, v, count, filter, wrap, packed);
                for (int i = 0; i < count; ++i) {
                    const glm::vec4 single = Sample(texture, {u[i], v[i]}, filter, wrap);
                    // Exact equality, with no tolerance: the span code must do its arithmetic with
                    // the same rounding as the single sample.
                    EXPECT_EQ(glm::vec4(colors.r[i], colors.g[i], colors.b[i], colors.a[i]), single) << count << " " << i;
                    // Red is in the lowest byte and alpha in the highest, so channel c sits 8 * c
                    // bits up.
                    for (int channel = 0; channel < 4; ++channel)
                        EXPECT_EQ(static_cast<int>((packed[i] >> (8 * channel)) & 0xFFu), ByteValue(single[channel])) << count << " " << i;
                }
            }
        }
    }
}

// A flat span of `count` pixels from uv, stepping by `step` per column.
FlatSpan Flat(glm::vec2 uv, glm::vec2 step, int count) {
    FlatSpan span;
    span.count = count;
    span.uv = uv;
    span.uvStep = step;
    // An offset is the pixel's distance from uv in steps. These are consecutive; a test that needs
    // gaps overwrites them afterwards.
    for (int i = 0; i < count; ++i) span.offset[i] = i;
    return span;
}

// Channel 0 is the lowest byte: 0x12345678 gives 0x78 for channel 0 and 0x12 for channel 3.
int ChannelByte(uint32_t rgba, int channel) { return static_cast<int>((rgba >> (8 * channel)) & 0xFFu); }

TEST_F(SoftwareRasterSampleTest, FlatSpansFilterAndWrapLikeSinglePixels) {
    for (const FilterCase& c : kFilterCases) {
        // One pixel with no step, so the result depends on the start coordinate alone.
        FlatSpan span = Flat(c.uv, {0.0f, 0.0f}, 1);
        uint32_t texel = 0;
        SampleFlat(texture, c.filter, c.wrap, span, &texel);
        const glm::vec4 expected = Expected(c);
        for (int channel = 0; channel < 4; ++channel) {
            // The expected value is not rounded, so the tolerance of one byte covers both the
            // rounding and the fixed-point weights.
            EXPECT_NEAR(ChannelByte(texel, channel), expected[channel] * 255.0f, 1.0f) << Describe(c) << " channel " << channel;
        }
    }
}

// Spans of every kind of fold over an uneven texture: each pixel within a byte or two of Sample's
// rounded bytes at its coordinates, and exactly the texel where a pixel falls on a texel's centre.
TEST_F(SoftwareRasterSampleTest, FlatSpansStepInFixedPointToSampleBytes) {
    constexpr int kMax = FlatSpan::kMaxPixels;
    Texture2D odd("odd", 6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x)
            odd.SetPixel(x, y, glm::vec4(x * 45 + 7, y * 60 + 3, (x * 91 + y * 57) % 256, 255 - x * y * 8) / 255.0f);
    }
    // With a single column both horizontal neighbours are the same texel, whichever way u wraps.
    Texture2D column("column", 1, 4);
    for (int y = 0; y < 4; ++y) column.SetPixel(0, y, glm::vec4(y * 70, 200 - y * 50, 30, 255 - y * 60) / 255.0f);
    // Stepping 7.3 texels per pixel, a span over this texture touches many more columns than it
    // has pixels.
    Texture2D wide("wide", 500, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 500; ++x) wide.SetPixel(x, y, glm::vec4(x / 2, 255 - x / 2, y * 100, 128 + y * 40) / 255.0f);
    }
    const struct {
        const char* name;
        // A reference, so the textures above have to outlive the table.
        const Texture2D& texture;
        glm::vec2 uv;
        glm::vec2 step;
        int texelsPerPixel;  // > 0: the pixels lie on the centres of row `row`, from texel 0
        int row;
    } cases[] = {
        {"upright across the edges", odd, {-0.2f, 0.37f}, {0.023f, 0.0f}, 0, 0},
        {"turned", odd, {1.1f, -0.15f}, {-0.019f, 0.027f}, 0, 0},
        {"inside", odd, {0.1f, 0.5f}, {0.012f, 0.004f}, 0, 0},
        {"far past the texture", odd, {-2500.3f, 3000.7f}, {0.011f, -0.009f}, 0, 0},
        {"on texel centres", odd, {0.5f / 6.0f, 2.5f / 5.0f}, {1.0f / 6.0f, 0.0f}, 1, 2},
        {"on centres many texels apart", odd, {0.5f / 6.0f, 0.5f / 5.0f}, {301.0f / 6.0f, 0.0f}, 301, 0},
        {"power of two", texture, {-0.7f, 0.3f}, {0.037f, -0.021f}, 0, 0},
        {"upright over more columns than it filters at once", wide, {0.01f, 0.4f}, {7.3f / 500.0f, 0.0f}, 0, 0},
        {"turned over a single column", column, {0.3f, 0.1f}, {0.013f, 0.011f}, 0, 0},
    };
    // Whole blocks of eight pixels and spans ending inside one; nothing is written past the span.
    constexpr uint32_t kUnwritten = 0x12345678u;
    for (const auto& c : cases) {
        for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
            for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
                for (const int count : {kMax, 13, 1}) {
                    FlatSpan span = Flat(c.uv, c.step, count);
                    uint32_t texels[kMax];
                    // A marker in all slots, so that a write past the span's end can be seen.
                    std::fill_n(texels, kMax, kUnwritten);
                    SampleFlat(c.texture, filter, wrap, span, texels);
                    // The baseline build gives the same bytes.
                    uint32_t baseline[kMax];
                    std::fill_n(baseline, kMax, kUnwritten);
                    // The vector level is shared state: it is saved here and put back after the
                    // baseline run, or the remaining cases would compare the baseline with itself.
                    const VectorLevel level = ActiveVectorLevel();
                    SetVectorLevel(VectorLevel::Baseline);
                    SampleFlat(c.texture, filter, wrap, span, baseline);
                    SetVectorLevel(level);
                    // Compares the full arrays, markers included, so both builds must also leave
                    // the same slots alone.
                    EXPECT_TRUE(std::equal(texels, texels + kMax, baseline)) << c.name << " count " << count;
                    EXPECT_TRUE(std::all_of(texels + count, texels + kMax, [](uint32_t t) { return t == kUnwritten; })) << c.name;
                    for (int i = 0; i < count; ++i) {
                        // Valid because Flat gives pixel i the offset i.
                        const glm::vec2 uv = c.uv + c.step * static_cast<float>(i);
                        const glm::vec4 sampled = Sample(c.texture, uv, filter, wrap);
                        if (c.texelsPerPixel > 0) {
                            // 6 and 5 are the width and the last column of `odd`. At 301 texels
                            // per pixel, pixel 2 lies at texel 602: repeat gives 602 % 6 = 2,
                            // clamp gives 5.
                            const int texel = wrap == WrapMode::Repeat ? i * c.texelsPerPixel % 6 : std::min(i * c.texelsPerPixel, 5);
                            // Reads `odd` directly, so a case that sets texelsPerPixel has to use
                            // that texture.
                            const glm::vec4 expected = odd.GetPixel(texel, c.row);
                            for (int channel = 0; channel < 4; ++channel) {
                                // No tolerance here, even for the bilinear filter: on a centre the
                                // neighbours' weights must be exactly zero, and the steps may not
                                // drift over the span.
                                EXPECT_EQ(ChannelByte(texels[i], channel), ByteValue(expected[channel])) << c.name << " pixel " << i;
                            }
                        }
                        // A point sample near a texel's edge may pick its neighbour; the filtered ones may not.
                        for (int channel = 0; channel < 4 && filter == FilterMode::Bilinear; ++channel) {
                            EXPECT_NEAR(ChannelByte(texels[i], channel), ByteValue(sampled[channel]), 2) << c.name << " pixel " << i;
                        }
                    }
                }
            }
        }
    }
    // NaN reads as 0; the offsets of a span with gaps are its columns.
    FlatSpan nan = Flat({std::numeric_limits<float>::quiet_NaN(), 0.2f}, {0.0f, 0.0f}, 1);
    FlatSpan zero = Flat({0.0f, 0.2f}, {0.0f, 0.0f}, 1);
    FlatSpan gaps = Flat({0.1f, 0.2f}, {0.05f, 0.03f}, 3);
    // The span's pixels are now columns 0, 5 and 9, so pixel 1 samples at (0.1 + 5 * 0.05, 0.2 + 5
    // * 0.03) = (0.35, 0.35), not one step from the start.
    gaps.offset[1] = 5;
    gaps.offset[2] = 9;
    uint32_t read[3], expected[3];
    SampleFlat(odd, FilterMode::Bilinear, WrapMode::Clamp, nan, read);
    SampleFlat(odd, FilterMode::Bilinear, WrapMode::Clamp, zero, expected);
    EXPECT_EQ(read[0], expected[0]);
    SampleFlat(odd, FilterMode::Bilinear, WrapMode::Repeat, gaps, read);
    for (int i = 0; i < 3; ++i) {
        // Each pixel is sampled again as a span of its own, starting at the coordinate its offset
        // stands for.
        FlatSpan single = Flat(gaps.uv + gaps.uvStep * static_cast<float>(gaps.offset[i]), {0.0f, 0.0f}, 1);
        SampleFlat(odd, FilterMode::Bilinear, WrapMode::Repeat, single, &expected[i]);
        // Stepping to a column and starting there may round differently in fixed point, hence the
        // one byte of room.
        for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(ChannelByte(read[i], channel), ChannelByte(expected[i], channel), 1) << i;
    }
}

}  // namespace
}  // namespace platform::software
