/*
 * Holds SimplexNoise3D to exact results, from the seed's table and its floor function up to octave
 * sums and integer densities. Single samples are compared by bit pattern and large grids by one
 * CRC-32, so a changed order of float operations can fail a test even when the noise still looks
 * right. The batch overloads have no expected numbers of their own: they must agree with the
 * single-point calls on the same points.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/voxel/terrain/SimplexNoise3D.h"
#include "platform/net/Crc32Accumulator.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {
namespace {

using Table = std::array<int32_t, 8>;

// The seed is given as UTF-8 bytes and the table as the eight integers it must yield, zeros
// included where the seed is shorter.
struct SeedCase {
    std::string seed;
    Table table;
};

class VoxelNoiseSeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(VoxelNoiseSeed, TableHoldsTheFirstEightUtf16CodeUnits) { EXPECT_EQ(SimplexNoise3D(GetParam().seed).T(), GetParam().table); }

// "seed-1234567890" stops at '3', the eighth unit, so seeds that share their first eight units
// share a table. In the last case the cut-off sequence of two bytes gives two U+FFFD, one for each
// byte. Its literal is split after \x80 because the following b is a hex digit and would be read
// as part of the escape.
INSTANTIATE_TEST_SUITE_P(VoxelNoiseSeeds, VoxelNoiseSeed,
                         ::testing::Values(SeedCase{"abc", {97, 98, 99, 0, 0, 0, 0, 0}}, SeedCase{"", {0, 0, 0, 0, 0, 0, 0, 0}},
                                           SeedCase{"Legolas", {76, 101, 103, 111, 108, 97, 115, 0}},
                                           SeedCase{"seed-1234567890", {115, 101, 101, 100, 45, 49, 50, 51}},
                                           // é is one unit, the emoji a surrogate pair.
                                           SeedCase{"\xC3\xA9\xF0\x9F\x98\x80x", {0xE9, 0xD83D, 0xDE00, 'x', 0, 0, 0, 0}},
                                           // A stray continuation byte and a cut-off sequence read as U+FFFD.
                                           SeedCase{"a\x80"
                                                    "b\xE2\x82",
                                                    {'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD, 0, 0, 0}}));

// Above zero the fraction is dropped; at or below zero one more is subtracted, so the whole number
// -2 gives -3 and 0 gives -1. The extreme rows fit a conversion that saturates and takes NaN as 0:
// -3e9 becomes INT32_MIN, and the step down wraps round to INT32_MAX.
TEST(VoxelNoise, FastFloorTruncatesAndStepsDownFromZero) {
    struct Case {
        float n;
        int floor;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{0.0f, -1}, Case{0.5f, 0}, Case{-0.5f, -1}, Case{-2.0f, -3}, Case{2.0f, 2}, Case{1.99f, 1}, Case{-1.01f, -2},
          Case{3e9f, INT32_MAX}, Case{inf, INT32_MAX}, Case{-3e9f, INT32_MAX}, Case{std::numeric_limits<float>::quiet_NaN(), -1}}) {
        EXPECT_EQ(SimplexNoise3D::fastfloor(c.n), c.floor) << c.n;
    }
}

// Values of an independent single-precision model of the reference.
struct Golden {
    // Sample coordinates are written as hex floats where they have fractions, so no decimal
    // rounding comes between the model's input and this one.
    float x, y, z;
    uint32_t bits;
};

// The last row lies within about 3e-7 of the origin and still expects a tiny non-zero value, so
// small inputs may not be flushed to zero.
TEST(VoxelNoise, NoiseMatchesTheReferenceBitForBit) {
    const SimplexNoise3D noise("Legolas");
    const Golden golden[] = {
        {0x1p-1f, 0x1p-2f, 0x1p-3f, 0x3e114b94u},
        {0x1.8p+0f, -0x1.2p+1f, 0x1.ep+1f, 0xbdb804eeu},
        {-0x1.d33334p+2f, 0x1.7cccccp+3f, 0x1.47ae14p-7f, 0xbdc3eca9u},
        {0x1.92p+6f, 0.0f, -0x1.52p+5f, 0xbe1d9d52u},
        {0x1.34ap+10f, -0x1.edap+9f, 0x1.b9p+5f, 0xbdc95e85u},
        {0x1.47ae14p-6f, 0.0f, 0x1.47ae14p-5f, 0x3d7b6c6cu},
        {0x1.eb851ep+1f, 0.0f, 0x1.e66666p+0f, 0xbe581950u},
        {0x1.ad7f2ap-24f, 0x1.ad7f2ap-23f, -0x1.421f6p-22f, 0xb4dff2e5u},
    };
    for (const Golden& g : golden) {
        EXPECT_EQ(std::bit_cast<uint32_t>(noise.Noise(g.x, g.y, g.z)), g.bits) << g.x << " " << g.y << " " << g.z;
    }
}

// A grid of 8192 samples against the model: the CRC-32 of their bit patterns.
TEST(VoxelNoise, GridOfSamplesMatchesTheReference) {
    // The loop nesting is part of the expected value: z runs fastest, then y, then x, and the CRC
    // depends on the order in which samples arrive. The points reach from (-5, -2, -4) to about
    // (6.47, 1.71, 4.99), so cells on both sides of zero are covered.
    const SimplexNoise3D noise("Legolas");
    platform::Crc32Accumulator crc;
    std::vector<glm::vec3> points;
    for (int gx = 0; gx < 32; ++gx) {
        for (int gy = 0; gy < 8; ++gy) {
            for (int gz = 0; gz < 32; ++gz) {
                const glm::vec3 p(gx * 0.37f - 5.0f, gy * 0.53f - 2.0f, gz * 0.29f - 4.0f);
                points.push_back(p);
                const uint32_t bits = std::bit_cast<uint32_t>(noise.Noise(p.x, p.y, p.z));
                // Feeds the four bytes as they lie in memory, so the expected CRC also depends on
                // the byte order of the machine.
                crc.Update(&bits, sizeof bits);
            }
        }
    }
    EXPECT_EQ(crc.Value(), 0x957b73ebu);

    // The output has to be sized before the call; the batch fills a span and cannot grow it.
    std::vector<float> batch(points.size());
    noise.Noise(points, batch);
    for (size_t n = 0; n < points.size(); ++n) {
        ASSERT_EQ(std::bit_cast<uint32_t>(batch[n]), std::bit_cast<uint32_t>(noise.Noise(points[n].x, points[n].y, points[n].z))) << n;
    }
}

// The seeds run from an all-zero table to eight bytes that are not valid UTF-8. The float
// comparison accepts -0 as well as +0.
TEST(VoxelNoise, ZeroIsSilentForAnyTable) {
    for (const char* seed : {"", "abc", "Legolas", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}) {
        EXPECT_EQ(SimplexNoise3D(seed).Noise(0.0f, 0.0f, 0.0f), 0.0f) << seed;
    }
}

// After the coordinates come the octave count, the divisor of the coordinates and the amplitude.
// With one octave the last two arguments have no effect on the result: (17, 0, 33) over 50 samples
// (0.34, 0, 0.66) and halves it.
TEST(VoxelNoise, CoherentNoiseSumsOctavesOfScaledNoise) {
    const SimplexNoise3D noise("Legolas");
    EXPECT_EQ(std::bit_cast<uint32_t>(noise.CoherentNoise(17, 0, 33, 1, 50, 0.5f, 2, 0.9f)), std::bit_cast<uint32_t>(-0x1.4c3aeap-5f));
    EXPECT_EQ(std::bit_cast<uint32_t>(noise.CoherentNoise(1, 2, 3, 3, 7, 1.5f, 2.5f, 0.5f)), std::bit_cast<uint32_t>(-0x1.c814fp-8f));
    // The terrain's call is half the noise at a fiftieth.
    EXPECT_EQ(noise.CoherentNoise(17, 0, 33, 1, 50, 0.5f, 2, 0.9f), 0.5f * noise.Noise(17.0f / 50, 0, 33.0f / 50));

    const std::vector<glm::vec3> points = {{17, 0, 33}, {1, 2, 3}, {-40, 7, 12}, {5, 5, 5}, {0, 0, 9}};
    std::vector<float> batch(points.size());
    noise.CoherentNoise(points, 3, 7, 1.5f, 2.5f, 0.5f, batch);
    for (size_t n = 0; n < points.size(); ++n) {
        EXPECT_EQ(batch[n], noise.CoherentNoise(points[n].x, points[n].y, points[n].z, 3, 7, 1.5f, 2.5f, 0.5f));
    }
}

// No octaves, or a negative count, is an empty sum and no error. A zero multiplier would divide
// the coordinates by zero, so it is logged and gives 0. The error count is read before that call
// because the call adds to it.
TEST(VoxelNoise, CoherentNoiseWithoutOctavesOrMultiplierIsZero) {
    const SimplexNoise3D noise("Legolas");
    platform::LogCapture log;
    EXPECT_EQ(noise.CoherentNoise(17, 0, 33, 0, 50, 0.5f, 2, 0.9f), 0.0f);
    EXPECT_EQ(noise.CoherentNoise(17, 0, 33, -3, 50, 0.5f, 2, 0.9f), 0.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(noise.CoherentNoise(17, 0, 33, 1, 0, 0.5f, 2, 0.9f), 0.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "multiplier must not be 0"));
}

// The origin has density 0, in line with the noise being 0 there. The grid has 16 x 32 x 16 = 8192
// cells, with z running fastest as the CRC expects.
TEST(VoxelNoise, DensityMatchesTheReferenceAndStaysInRange) {
    const SimplexNoise3D noise("Legolas");
    EXPECT_EQ(noise.GetDensity({10, 5, 7}), 40);
    EXPECT_EQ(noise.GetDensity({0, 0, 0}), 0);
    EXPECT_EQ(noise.GetDensity({37, 12, 150}), 19);
    EXPECT_EQ(noise.GetDensity({191, 20, 3}), 10);

    std::vector<glm::vec3> cells;
    for (int gx = 0; gx < 16; ++gx) {
        for (int gy = 0; gy < 32; ++gy) {
            for (int gz = 0; gz < 16; ++gz) cells.emplace_back(gx * 3, gy, gz * 5);
        }
    }
    std::vector<int> densities(cells.size());
    noise.GetDensity(cells, densities);
    platform::Crc32Accumulator crc;
    for (size_t n = 0; n < cells.size(); ++n) {
        ASSERT_EQ(densities[n], noise.GetDensity(cells[n])) << n;
        // Densities lie in 0 to 255, so one byte holds each without loss.
        const auto byte = static_cast<uint8_t>(densities[n]);
        crc.Update(&byte, 1);
    }
    EXPECT_EQ(crc.Value(), 0xbc68fd55u);

    // Far and odd inputs stay in range too.
    const float inf = std::numeric_limits<float>::infinity();
    // Coordinates beyond the range of int, infinity and NaN have no defined plain conversion to
    // int in C++, so the result must be brought into range on purpose.
    for (const glm::vec3& p : {glm::vec3(1e30f, -1e30f, 3), glm::vec3(inf, 0, 0), glm::vec3(std::numeric_limits<float>::quiet_NaN(), 1, 1),
                               glm::vec3(-12345.5f, 0.25f, 999999.0f)}) {
        const int density = noise.GetDensity(p);
        EXPECT_GE(density, 0);
        EXPECT_LE(density, 255);
    }
}

// One output is too short and the other too long, and both throw: the lengths must be equal, and
// spare room does not count as enough. Two empty spans match and pass.
TEST(VoxelNoise, BatchesRefuseMismatchedSpans) {
    const SimplexNoise3D noise("abc");
    const std::vector<glm::vec3> points(5);
    std::vector<float> four(4);
    std::vector<int> six(6);
    EXPECT_THROW(noise.Noise(points, four), std::invalid_argument);
    EXPECT_THROW(noise.CoherentNoise(points, 1, 50, 0.5f, 2, 0.9f, four), std::invalid_argument);
    EXPECT_THROW(noise.GetDensity(points, six), std::invalid_argument);
    noise.Noise({}, {});  // nothing to do
}

}  // namespace
}  // namespace games::voxel
