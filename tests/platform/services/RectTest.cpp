/*
 * Pins down the geometry of a rectangle held as a minimum corner plus a size. Edges are half open:
 * the minimum edges belong to the rectangle and the maximum edges do not, and the overlap test
 * follows the same idea by ignoring mere contact.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ServicesRectTest, CornersCenterAndMinMaxConstructionAgree) {
    // Width is 6 - (-2) = 8 and height 5 - 1 = 4, which puts the center at (-2 + 4, 1 + 2) = (2,
    // 3).
    const Rect rect = Rect::MinMaxRect(-2.0f, 1.0f, 6.0f, 5.0f);
    EXPECT_EQ(rect, Rect(-2.0f, 1.0f, 8.0f, 4.0f));
    EXPECT_EQ(rect.Min(), glm::vec2(-2.0f, 1.0f));
    EXPECT_EQ(rect.Max(), glm::vec2(6.0f, 5.0f));
    EXPECT_EQ(rect.Size(), glm::vec2(8.0f, 4.0f));
    EXPECT_EQ(rect.Center(), glm::vec2(2.0f, 3.0f));
    EXPECT_NE(rect, Rect(-2.0f, 1.0f, 8.0f, 4.5f));
}

TEST(ServicesRectTest, ContainsIncludesTheMinimumEdgesOnly) {
    const Rect rect(10.0f, 20.0f, 100.0f, 50.0f);
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    // The maximum corner is (110, 70). x = 109.99 is inside and x = 110 is not, so two rectangles
    // side by side do not both claim a point on their shared edge.
    const Case cases[] = {
        {{10.0f, 20.0f}, true},  {{60.0f, 45.0f}, true},  {{109.99f, 69.99f}, true}, {{110.0f, 45.0f}, false},
        {{60.0f, 70.0f}, false}, {{9.99f, 45.0f}, false}, {{60.0f, 19.99f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(ServicesRectTest, OverlapsNeedsSharedAreaInBothAxesAndIsSymmetric) {
    const Rect rect(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {Rect(5.0f, 5.0f, 10.0f, 10.0f), true},    // corner overlap
        {Rect(2.0f, 2.0f, 1.0f, 1.0f), true},      // inside
        {Rect(-5.0f, -5.0f, 20.0f, 20.0f), true},  // around
        {Rect(10.0f, 0.0f, 5.0f, 10.0f), false},   // touches the right edge
        {Rect(0.0f, -5.0f, 10.0f, 5.0f), false},   // touches the bottom edge
        {Rect(5.0f, 20.0f, 2.0f, 2.0f), false},    // shares x only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        // Swapping the two sides turns "inside" into "around" and must give the same answer.
        EXPECT_EQ(c.other.Overlaps(rect), c.overlaps) << c.other.x << ", " << c.other.y;
    }
}

}  // namespace
}  // namespace platform
