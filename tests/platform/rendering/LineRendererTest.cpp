/*
 * Draws strokes with LineRenderer and checks both the pixels on the screen and the triangles
 * behind them. MakeLine puts a line on a new object, Step renders a frame and At reads back a
 * pixel by world position, so pixel checks have to follow a Step. The geometry and bad-value tests
 * ask the component directly and render nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderingTestSupport.h"
#include "platform/rendering/LineRenderer.h"

namespace platform::testing {
namespace {

// Lines on the 64 x 48 screen, one world unit per pixel.
class LineRendererTest : public RenderingSceneTest {
protected:
    LineRendererTest() { MakeCamera(); }

    static LineRenderer& MakeLine(std::vector<glm::vec3> positions, float width, Color color) {
        auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
        line.SetWidth(width);
        line.SetColor(color);
        line.SetPositions(positions);
        return line;
    }
    // The pixel whose centre is at world (x, y).
    Color At(float x, float y) { return ScreenAt(x, y); }
};

TEST_F(LineRendererTest, AStrokeHasItsWidthRoundCapsAndRoundJoins) {
    // Right along y = -10, then up along x = 10: a corner at (10, -10).
    MakeLine({{-20, -10, 0}, {10, -10, 0}, {10, 15, 0}}, 8.0f, kRed);
    Step();
    struct Probe {
        const char* what;
        glm::vec2 at;
        bool covered;
    };
    // Half the width is 4, and that decides the probes. (-23.5, -6.5) is 3.5 from the start in
    // both directions, a distance of 4.95, so a round cap leaves it black where a square one would
    // cover it. (12.5, -12.5) is 3.54 from the corner and red, while (13.5, -13.5) is 4.95 away.
    const Probe probes[] = {
        {"on the line", {0.5f, -9.5f}, true},       {"inside its width", {0.5f, -6.5f}, true},
        {"beyond its width", {0.5f, -4.5f}, false}, {"the start's round cap", {-23.5f, -9.5f}, true},
        {"past the cap", {-25.5f, -9.5f}, false},   {"the cap is round, not square", {-23.5f, -6.5f}, false},
        {"the end's cap", {10.5f, 18.5f}, true},    {"the outer corner is rounded", {12.5f, -12.5f}, true},
        {"but not mitred", {13.5f, -13.5f}, false}, {"the vertical part", {7.5f, 5.5f}, true},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(SameColor(At(probe.at.x, probe.at.y), probe.covered ? kRed : kBlack)) << probe.what;
    }
}

TEST_F(LineRendererTest, AddedPointsGrowTheSameTrianglesAsAWholeRebuild) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 60; ++i) points.push_back({-25.0f + i * 0.8f, 10.0f * std::sin(i * 0.3f), 0.0f});
    points.push_back(points.back());  // a repeated point adds nothing
    LineRenderer& grown = MakeLine({}, 3.0f, kGreen);
    for (const glm::vec3& point : points) grown.AddPosition(point);
    LineRenderer& whole = MakeLine(points, 3.0f, kGreen);
    EXPECT_EQ(grown.Geometry().Vertices(), whole.Geometry().Vertices());
    EXPECT_EQ(grown.Geometry().Triangles(), whole.Geometry().Triangles());
    // All 61 positions are kept, but the geometry holds 60 points because the repeated last one is
    // dropped there.
    EXPECT_EQ(grown.Geometry().Points().size(), points.size() - 1);
    EXPECT_EQ(grown.PositionCount(), static_cast<int>(points.size()));

    const size_t triangles = grown.Geometry().Triangles().size();
    grown.SetWidth(6.0f);
    EXPECT_EQ(grown.Geometry().Triangles().size(), triangles) << "a new width rebuilds the same shape wider";
    grown.SetRoundSegments(2);
    EXPECT_LT(grown.Geometry().Triangles().size(), triangles) << "coarser caps and joins";
    EXPECT_EQ(grown.Geometry().Points().size(), points.size() - 1);
    Bounds bounds;
    ASSERT_TRUE(grown.LocalBounds(bounds));
    // The first point's x of -25 less half the new width of 6 gives -28.
    EXPECT_NEAR(bounds.Min().x, -28.0f, 1e-4f);
}

TEST_F(LineRendererTest, OnePointIsADotAndNoPointDrawsNothing) {
    LineRenderer& dot = MakeLine({{0, 0, 0}}, 8.0f, kBlue);
    // A green dot of this width, radius 5, would cover both probed pixels, so it would show if the
    // empty line drew anything.
    LineRenderer& none = MakeLine({}, 10.0f, kGreen);
    Step();
    EXPECT_TRUE(SameColor(At(0.5f, 0.5f), kBlue));
    EXPECT_TRUE(SameColor(At(3.5f, 3.5f), kBlack)) << "round: 4.95 from the centre, beyond the radius of 4";
    Bounds bounds;
    EXPECT_FALSE(none.LocalBounds(bounds));
    EXPECT_TRUE(dot.LocalBounds(bounds));
}

TEST_F(LineRendererTest, BadValuesAreRefusedAndTheLineStays) {
    LineRenderer& line = MakeLine({{0, 0, 0}, {5, 0, 0}}, 2.0f, kRed);
    line.SetWidth(0.0f);
    line.SetWidth(NAN);
    line.AddPosition({INFINITY, 0, 0});
    const std::vector<glm::vec3> bad{{0, 0, 0}, {NAN, 1, 0}};
    line.SetPositions(bad);
    EXPECT_EQ(line.Width(), 2.0f);
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), glm::vec3(5, 0, 0));
    EXPECT_EQ(line.GetPosition(7), glm::vec3(0.0f));
    // One error for each refused call: two widths, the infinite point, the list holding a NaN, and
    // the read at index 7, which answers zero.
    EXPECT_EQ(log.Count(LogLevel::Error, "LineRenderer."), 5u);
}

}  // namespace
}  // namespace platform::testing
