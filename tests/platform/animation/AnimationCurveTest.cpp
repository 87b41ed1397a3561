/*
 * Checks curves made of keyframes joined by cubic Hermite segments. A table covers evaluation,
 * with each key written as time, value, in tangent, out tangent; a segment uses the out tangent of
 * its left key and the in tangent of its right one. The other tests cover the builders, whose
 * results go through the same Evaluate, and AddKey, which must keep the keys sorted because
 * evaluation picks its segment by time.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// As a tangent it turns a segment into a step; as a key's time it gets the key dropped.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct CurveCase {
    const char* what;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

// Expected values worked out by hand from the Hermite basis; every one is exact in binary.
const CurveCase kCases[] = {
    {"no keys", {}, 3.0f, 0.0f},
    {"one key before it", {{2.0f, 7.0f, 1.0f, 1.0f}}, 0.0f, 7.0f},
    {"one key after it", {{2.0f, 7.0f, 1.0f, 1.0f}}, 9.0f, 7.0f},
    {"flat tangents, midpoint", {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, 0.5f, 0.5f},
    {"flat tangents, quarter: h01(0.25)", {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, 0.25f, 0.15625f},
    // w = 2, s = 0.5: h10 * w * out = 0.125 * 2 * 2, plus h01 * 1 = 0.5.
    {"out tangent scaled by the width", {{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, 0.0f, 0.0f}}, 1.0f, 1.0f},
    // s = 0.25: 0.84375 * 1 + 0.140625 * 4 + 0.15625 * 3 + (-0.046875) * (-2).
    {"every term", {{0.0f, 1.0f, 0.0f, 4.0f}, {1.0f, 3.0f, -2.0f, 0.0f}}, 0.25f, 1.96875f},
    {"segment picked among three keys", {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f, 0.0f}, {3.0f, 20.0f, 0.0f, 0.0f}}, 2.0f, 15.0f},
    {"clamped before the first key", {{1.0f, 4.0f, 5.0f, 5.0f}, {2.0f, 8.0f, 5.0f, 5.0f}}, -10.0f, 4.0f},
    {"clamped after the last key", {{1.0f, 4.0f, 5.0f, 5.0f}, {2.0f, 8.0f, 5.0f, 5.0f}}, 10.0f, 8.0f},
    {"exactly on an inner key", {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 3.0f, 3.0f}, {2.0f, 0.0f, 0.0f, 0.0f}}, 1.0f, 10.0f},
    {"infinite out tangent holds the left value", {{0.0f, 2.0f, 0.0f, kInfinity}, {1.0f, 6.0f, 0.0f, 0.0f}}, 0.99f, 2.0f},
    {"infinite in tangent holds the left value", {{0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 6.0f, kInfinity, 0.0f}}, 0.5f, 2.0f},
    {"a step reaches the right value at its key",
     {{0.0f, 2.0f, 0.0f, kInfinity}, {1.0f, 6.0f, 0.0f, 0.0f}, {2.0f, 6.0f, 0.0f, 0.0f}},
     1.0f,
     6.0f},
    {"keys sorted on construction", {{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}, 0.25f, 0.15625f},
};

// Time 2 among keys at 0, 1 and 3 lies in the last segment at s = (2 - 1) / 2 = 0.5, and flat
// tangents put it midway between 10 and 20, at 15.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsWithClampedEnds) {
    for (const CurveCase& c : kCases) {
        EXPECT_EQ(AnimationCurve(c.keys).Evaluate(c.time), c.expected) << c.what;
    }
}

TEST(AnimationCurveTest, BuildersMakeLinesEasesAndConstants) {
    // The slope is 4 / 2 = 2, so time 0.5 gives 1; time 3 is past the end and gives the last
    // value.
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(line.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(line.Evaluate(3.0f), 4.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(ease.Evaluate(0.25f), 0.15625f);
    // The ease is symmetric about its middle: 1 - 0.15625 = 0.84375.
    EXPECT_EQ(ease.Evaluate(0.75f), 0.84375f);

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 5.0f, 3.0f);
    EXPECT_EQ(constant.Evaluate(2.5f), 3.0f);
    EXPECT_EQ(constant.Length(), 2);

    const AnimationCurve point = AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f);
    EXPECT_EQ(point.Length(), 1) << "start and end at the same time give one key";
    // The key that remains has the start's value 2, not the end's 9.
    EXPECT_EQ(point.Evaluate(5.0f), 2.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesBadKeys) {
    LogCapture log;
    AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f, 0.0f}});
    // The result is the new key's index: 1 falls between the keys at 0 and 2. After that, -1 goes
    // to the front and shifts the others, so 3 lands at index 4.
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(curve.AddKey({-1.0f, 5.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({3.0f, 7.0f, 0.0f, 0.0f}), 4);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // A second key at a taken time is refused and the first keeps its value. NaN is refused too,
    // as it has no place in a sorted order.
    EXPECT_EQ(curve.AddKey({1.0f, 99.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(curve.Length(), 5);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // The constructor drops only the key whose time is not finite and keeps the rest.
    const AnimationCurve dropped({{0.0f, 1.0f, 0.0f, 0.0f}, {kInfinity, 2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(dropped.Length(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped"));
}

}  // namespace
}  // namespace platform
