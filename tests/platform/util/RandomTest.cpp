/*
 * Checks Random against pinned outputs, range limits and seeding rules. The first tests fix the
 * exact numbers a seed gives, so a change in how a draw becomes a result is caught even if the new
 * results still look random. Later tests draw many values and check bounds, spread and logged
 * errors. The last one compares the source owned by an engine with a fresh Random of the same
 * seed.
 */
#include "platform/util/Random.h"

#include "platform/util/EngineLog.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(UtilRandomTest, MatchesThePublishedPcg32Sequence) {
    // pcg32_srandom_r(42, 54) of the reference implementation.
    Random random(42);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(random.NextUInt(), expected);
    }
}

TEST(UtilRandomTest, RangesArePinnedForASeedSoEveryBuildDrawsTheSame) {
    Random random(7);
    // All values pinned below come from one generator, so each depends on the draws before it:
    // adding, dropping or reordering a call changes those that follow.
    std::array<int, 8> indices{};
    for (int& index : indices) index = random.Range(0, 10);
    EXPECT_EQ(indices, (std::array<int, 8>{6, 4, 0, 7, 7, 4, 8, 7}));
    EXPECT_EQ(random.Value(), 0x1.198724p-1f);
    EXPECT_EQ(random.Range(-2.0f, 2.0f), 0x1.40c26p-1f);
    EXPECT_EQ(random.Next(1000), 70);
}

TEST(UtilRandomTest, SetSeedRestartsTheSequence) {
    Random random(1);
    const uint32_t first = random.NextUInt();
    random.NextUInt();
    random.SetSeed(1);
    EXPECT_EQ(random.NextUInt(), first);
    random.SetSeed(2);
    EXPECT_NE(random.NextUInt(), first);
}

TEST(UtilRandomTest, IntegerRangeIsUniformAndCoversEveryValue) {
    Random random(123);
    std::array<int, 3> counts{};
    constexpr int Draws = 30000;
    for (int i = 0; i < Draws; ++i) {
        const int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        // Shifts -1, 0 and 1 to the indices 0, 1 and 2.
        ++counts[static_cast<size_t>(value + 1)];
    }
    // Each value is expected 10000 times, give or take 1000; the fixed seed makes the counts
    // repeat.
    for (int count : counts) EXPECT_NEAR(count, Draws / 3, Draws / 30);
}

TEST(UtilRandomTest, IntegerRangeEdges) {
    Random random(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An upper bound below the lower one counts as an empty range and gives the first argument.
    EXPECT_EQ(random.Range(9, 3), 9);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(6, 7), 6);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 4294967295, which an int cannot hold, so a width computed in int would
        // overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(UtilRandomTest, NextFollowsSystemRandomBounds) {
    Random random(11);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(1), 0);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Next(1000);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 1000);
    }
    LogCapture capture;
    EXPECT_EQ(random.Next(-5), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "-5"));
}

TEST(UtilRandomTest, FloatsStayWithinTheirInclusiveBounds) {
    Random random(99);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float between = random.Range(2.5f, 3.5f);
        ASSERT_GE(between, 2.5f);
        ASSERT_LE(between, 3.5f);
        // Reversed float bounds still give a value between them, unlike reversed integer bounds.
        const float reversed = random.Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
        // max - min overflows a float to infinity here, so plain scaling by the width would not
        // stay finite.
        const float widest = random.Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(widest));
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(UtilRandomTest, NonFiniteFloatBoundsAreLoggedAndGiveTheMinimum) {
    Random random(3);
    LogCapture capture;
    EXPECT_EQ(random.Range(1.0f, std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "finite"));
}

using UtilEngineRandomTest = testing::EngineTest;

TEST_F(UtilEngineRandomTest, EachEngineStartsItsSourceFromTheSeedOfItsOptions) {
    // Each call advances the engine's own source, so it returns true only if that source stands at
    // the start of the seed's sequence.
    const auto drawsMatchAFreshSource = [this](uint32_t seed) {
        Random fresh(seed);
        for (int i = 0; i < 5; ++i) {
            if (engine().GetRandom().Range(0, 1000) != fresh.Range(0, 1000)) return false;
        }
        return true;
    };
    EXPECT_TRUE(drawsMatchAFreshSource(Options().randomSeed));
    engine().GetRandom().SetSeed(77);
    EXPECT_TRUE(drawsMatchAFreshSource(77));

    // The source is now seeded with 77 and five draws in; a restart must drop both.
    RestartEngine();
    EXPECT_TRUE(drawsMatchAFreshSource(Options().randomSeed)) << "nothing of the engine before carries over";
}

}  // namespace
}  // namespace platform
