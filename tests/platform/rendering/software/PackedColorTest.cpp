/*
 * Packs colours built from awkward floats with PackedColor and checks each byte of the result,
 * lowest byte first, against what ByteValue gives for that channel alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/PackedColor.h"

namespace platform::software {
namespace {

// The four channels packed at once round exactly as ByteValue rounds each: the edges of the range,
// the halves between bytes, NaN, infinities and negative zero.
TEST(PackedColorTest, EachChannelIsItsByteValue) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 2.0f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::nextafter(1.0f, 2.0f)};
    // The halves lie at (byte + 0.5) / 255, the last of them at 254.5 / 255, so the loop stops
    // before 255. Each goes in with the next float below it and above it.
    for (int byte = 0; byte < 255; ++byte) {
        const float half = (static_cast<float>(byte) + 0.5f) / 255.0f;
        values.insert(values.end(), {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)});
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // The indices wrap round the list, so every value passes through all four channels, each
        // time beside its list neighbours.
        const glm::vec4 color(values[i], values[(i + 1) % values.size()], values[(i + 2) % values.size()], values[(i + 3) % values.size()]);
        const uint32_t packed = PackedColor(color);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_EQ(static_cast<int>((packed >> (8 * channel)) & 0xFFu), ByteValue(color[channel])) << "value " << color[channel];
        }
    }
}

}  // namespace
}  // namespace platform::software
