#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/Sampler.h"

namespace platform::software {
namespace {

// Texel (x, y) of a 4 x 2 texture: distinct in every channel.
glm::vec4 TexelValue(int x, int y) { return glm::vec4(x * 60, y * 200, 10 + x * 20 + y * 100, 255 - x * 10 - y * 40) / 255.0f; }

class SoftwareRasterSampleTest : public ::testing::Test {
protected:
    SoftwareRasterSampleTest() {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, TexelValue(x, y));
        }
    }
    Texture2D texture{"grid", 4, 2};
};

TEST_F(SoftwareRasterSampleTest, FilterAndWrapTable) {
    using Texels = std::vector<std::pair<glm::ivec2, float>>;  // texel and weight
    const struct {
        FilterMode filter;
        WrapMode wrap;
        glm::vec2 uv;
        Texels expected;
    } cases[] = {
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
    for (const auto& c : cases) {
        glm::vec4 expected(0.0f);
        for (const auto& [texel, weight] : c.expected) expected += TexelValue(texel.x, texel.y) * weight;
        const glm::vec4 sampled = Sample(texture, c.uv, c.filter, c.wrap);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(sampled[channel], expected[channel], 1e-6f)
                << (c.filter == FilterMode::Point ? "point" : "bilinear") << (c.wrap == WrapMode::Clamp ? " clamp" : " repeat") << " at ("
                << c.uv.x << ", " << c.uv.y << ") channel " << channel;
        }
    }
}

TEST_F(SoftwareRasterSampleTest, BilinearAtTexelCentresReturnsTheTexels) {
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
    for (int channel = 0; channel < 4; ++channel) EXPECT_FLOAT_EQ(centre[channel], TexelValue(2, 1)[channel]);
}

TEST_F(SoftwareRasterSampleTest, NonFiniteAndHugeCoordinatesStayInsideTheTexture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
            EXPECT_EQ(Sample(texture, {nan, nan}, filter, wrap), Sample(texture, {0, 0}, filter, wrap));
            for (const glm::vec2 uv : {glm::vec2(inf, -inf), glm::vec2(1e30f, -1e30f)}) {
                const glm::vec4 far = Sample(texture, uv, filter, wrap);
                EXPECT_TRUE(std::isfinite(far.r) && far.a > 0.0f);
            }
        }
    }
}

TEST_F(SoftwareRasterSampleTest, SpansSampleToTheSameBitsAsSinglePixels) {
    float u[FragmentSpan::kMaxPixels];
    float v[FragmentSpan::kMaxPixels];
    for (int i = 0; i < FragmentSpan::kMaxPixels; ++i) {
        u[i] = -1.3f + 0.071f * static_cast<float>(i);
        v[i] = 2.2f - 0.053f * static_cast<float>(i);
    }
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
            SpanColors colors;
            SampleSpan(texture, u, v, FragmentSpan::kMaxPixels, filter, wrap, colors);
            for (int i = 0; i < FragmentSpan::kMaxPixels; ++i) {
                EXPECT_EQ(glm::vec4(colors.r[i], colors.g[i], colors.b[i], colors.a[i]), Sample(texture, {u[i], v[i]}, filter, wrap)) << i;
            }
        }
    }
}

}  // namespace
}  // namespace platform::software
