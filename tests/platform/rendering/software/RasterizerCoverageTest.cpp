/*
 * Draws small triangle sets through a four-thread Rasterizer and reads the red bytes back to check
 * which pixels were covered. The base fixture owns the rasterizer and the target; its Draw submits
 * and flushes, after which Red or Picture may look at the target. Expected coverage comes from
 * hand-drawn pictures, from a second triangulation, or from signed distances to the outline worked
 * out in the test. The derived fixture adds a camera, so that clip positions with varying or
 * negative w go through the same path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>

#include "rendering/software/RasterTestSupport.h"

namespace platform::software {
namespace {

using testing::AtPixel;
using testing::FlatState;
using testing::Picture;
using testing::Red;

// Each draw adds 51 to red, so a pixel drawn twice reads 102.
constexpr glm::vec4 kFifth{0.2f, 0.0f, 0.0f, 1.0f};
constexpr int kOnce = 51;

// Vertex positions depend on the target's current size, so a test that wants another size calls
// Resize first and builds its vertices afterwards. Resize also clears, which lets a test draw a
// second picture without traces of the first.
class SoftwareRasterCoverageTest : public ::testing::Test {
protected:
    SoftwareRasterCoverageTest() { target.ClearColor({0, 0, 0, 0}); }

    void Draw(const std::vector<RasterVertex>& vertices, const std::vector<uint32_t>& indices, RasterState state = FlatState()) {
        // VertexColor ignores its uniforms, hence the null pointer. The Flush is what makes the
        // target readable when Draw returns: the tests look at the pixels straight afterwards.
        rasterizer.DrawTriangles(target, state, vertices, indices, &testing::VertexColor, nullptr);
        rasterizer.Flush();
    }
    // Every pixel is either untouched or drawn exactly once.
    void ExpectDrawnAtMostOnce() const {
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                const int red = Red(target, x, y);
                // A fatal assertion leaves only this helper, so after a failure the calling test
                // still goes on to its own checks.
                ASSERT_TRUE(red == 0 || red == kOnce) << "pixel (" << x << ", " << y << ") reads " << red;
            }
        }
    }
    // The position is turned into clip space with the size the target has at this moment: x = 4 is
    // NDC 0 on a target 8 wide, but the same vertex would land on pixel 32 of one 64 wide.
    RasterVertex Pixel(float x, float y) const { return AtPixel(x, y, target.Width(), target.Height(), 0.0f, kFifth); }
    void Resize(int width, int height) {
        target.Resize(width, height);
        target.ClearColor({0, 0, 0, 0});
    }

    Rasterizer rasterizer{4};
    FrameTarget target{8, 8};
};

// Every corner lies on a pixel centre, so the edges run through centres and the tie rule decides
// them. In the first case the slanted edge is x + y = 7: in row 1 the centres 0.5 to 4.5 are
// inside, 5.5 falls on the edge and is left out, which gives five marks. Row 0 lies on the bottom
// edge and stays empty. In the second case row 5 lies on the top edge and is drawn. Both index
// orders must give the same picture, as culling is off.
TEST_F(SoftwareRasterCoverageTest, TriangleCoversTheCentresInsideWithTopAndLeftEdgesIncluded) {
    const struct {
        const char* name;
        glm::vec2 corners[3];  // counter-clockwise, edges through pixel centres
        const char* expected;
    } cases[] = {
        {"bottom, right and left edges",
         {{0.5f, 0.5f}, {6.5f, 0.5f}, {0.5f, 6.5f}},
         "........\n"
         "........\n"
         "#.......\n"
         "##......\n"
         "###.....\n"
         "####....\n"
         "#####...\n"
         "........\n"},
        {"top, left and a rising right edge",
         {{0.5f, 1.5f}, {4.5f, 5.5f}, {0.5f, 5.5f}},
         "........\n"
         "........\n"
         "####....\n"
         "###.....\n"
         "##......\n"
         "#.......\n"
         "........\n"
         "........\n"},
    };
    for (const auto& c : cases) {
        for (const bool reversed : {false, true}) {
            target.ClearColor({0, 0, 0, 0});
            const glm::vec2* p = c.corners;
            Draw({Pixel(p[0].x, p[0].y), Pixel(p[1].x, p[1].y), Pixel(p[2].x, p[2].y)},
                 reversed ? std::vector<uint32_t>{0, 2, 1} : std::vector<uint32_t>{0, 1, 2});
            EXPECT_EQ(Picture(target), c.expected) << c.name << (reversed ? ", clockwise" : "");
        }
    }
}

TEST_F(SoftwareRasterCoverageTest, MeshOnPixelCentresDrawsEveryPixelOfItsAreaOnceAcrossTiles) {
    Resize(150, 100);
    // A 6 x 6 grid of 10-pixel cells from (40.5, 30.5) to (100.5, 90.5), diagonals alternating,
    // straddling the tile borders at x = 64 and y = 64.
    std::vector<RasterVertex> vertices;
    std::vector<uint32_t> indices;
    for (int j = 0; j <= 6; ++j) {
        for (int i = 0; i <= 6; ++i) vertices.push_back(Pixel(40.5f + 10.0f * i, 30.5f + 10.0f * j));
    }
    for (uint32_t j = 0; j < 6; ++j) {
        for (uint32_t i = 0; i < 6; ++i) {
            // A row holds 7 vertices, so the corner above a is a + 7 and the one diagonally across
            // is a + 8. Cell (0, 0) has a = 0, b = 1, c = 8, d = 7; even cells are cut along a-c,
            // odd ones along b-d.
            const uint32_t a = j * 7 + i, b = a + 1, c = a + 8, d = a + 7;
            if ((i + j) % 2 == 0) {
                indices.insert(indices.end(), {a, b, c, a, c, d});
            } else {
                indices.insert(indices.end(), {a, b, d, b, c, d});
            }
        }
    }
    Draw(vertices, indices);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 150; ++x) {
            // Centres on the left and top borders belong to the mesh, those on the right and bottom do not.
            const bool inside = x >= 40 && x <= 99 && y >= 31 && y <= 90;
            ASSERT_EQ(Red(target, x, y), inside ? kOnce : 0) << "pixel (" << x << ", " << y << ")";
        }
    }
}

// The same hexagon is cut into six triangles round an inner point and into four from its first
// corner. The inner edges differ, the outline does not, so a gap along an inner edge would show as
// a difference between the two pictures.
TEST_F(SoftwareRasterCoverageTest, TwoTriangulationsOfAPolygonCoverTheSamePixelsOnce) {
    Resize(130, 130);
    const glm::vec2 outline[] = {{20.3f, 30.7f}, {90.1f, 12.9f}, {121.6f, 70.2f}, {84.4f, 117.3f}, {31.9f, 101.5f}, {9.2f, 66.6f}};
    constexpr int corners = 6;
    std::vector<RasterVertex> vertices;
    for (const glm::vec2& p : outline) vertices.push_back(Pixel(p.x, p.y));
    vertices.push_back(Pixel(63.7f, 64.2f));  // an inner point on the tile corner's doorstep
    std::vector<uint32_t> fromCentre;
    std::vector<uint32_t> fromCorner;
    for (uint32_t i = 0; i < corners; ++i) fromCentre.insert(fromCentre.end(), {corners, i, (i + 1) % corners});
    for (uint32_t i = 1; i + 1 < corners; ++i) fromCorner.insert(fromCorner.end(), {0, i, i + 1});

    Draw(vertices, fromCentre);
    ExpectDrawnAtMostOnce();
    const std::string fan = Picture(target);
    // Resizing to the same size is done for its clear: the second triangulation has to start from
    // an empty target.
    Resize(130, 130);
    Draw(vertices, fromCorner);
    ExpectDrawnAtMostOnce();
    EXPECT_EQ(Picture(target), fan);

    // Away from the outline, the coverage is the polygon's inside.
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 130; ++x) {
            const glm::vec2 centre(x + 0.5f, y + 0.5f);
            float nearest = 1e9f;
            for (int i = 0; i < corners; ++i) {
                const glm::vec2 a = outline[i], b = outline[(i + 1) % corners];
                const glm::vec2 edge = b - a;
                const glm::vec2 toCentre = centre - a;
                // The cross product over the edge's length is the centre's distance from that edge
                // in pixels, positive on its left. The outline is convex and counter-clockwise, so
                // the smallest distance is positive just for points inside. For the first edge and
                // the centre (64.5, 64.5) it is (69.8 * 33.8 + 17.8 * 44.2) / 72.03, about 43.7.
                nearest = std::min(nearest, (edge.x * toCentre.y - edge.y * toCentre.x) / std::hypot(edge.x, edge.y));
            }
            // Centres within a hundredth of a pixel of the outline are left out, since rounding
            // may put them on either side.
            if (std::abs(nearest) > 0.01f) {
                ASSERT_EQ(Red(target, x, y), nearest > 0 ? kOnce : 0) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(SoftwareRasterCoverageTest, CullingKeepsFacesByScreenWinding) {
    const struct {
        CullMode cull;
        bool clockwise;
        bool drawn;
    } cases[] = {
        {CullMode::Back, false, true}, {CullMode::Back, true, false}, {CullMode::Front, false, false},
        {CullMode::Front, true, true}, {CullMode::Off, false, true},  {CullMode::Off, true, true},
    };
    for (const auto& c : cases) {
        target.ClearColor({0, 0, 0, 0});
        const std::vector<uint32_t> order = c.clockwise ? std::vector<uint32_t>{0, 2, 1} : std::vector<uint32_t>{0, 1, 2};
        // These corners run counter-clockwise with y pointing up, as row 0 is the bottom row. The
        // centre of pixel (2, 2) is well inside, 2.5 + 2.5 being less than the 8 of the slanted
        // edge, so only culling can keep it empty.
        Draw({Pixel(1, 1), Pixel(7, 1), Pixel(1, 7)}, order, FlatState(c.cull));
        EXPECT_EQ(Red(target, 2, 2) != 0, c.drawn)
            << "cull " << static_cast<int>(c.cull) << (c.clockwise ? ", clockwise" : ", counter-clockwise");
    }
}

// A perspective camera at the origin looking along +z over a floor at y = -1.
class SoftwareRasterClippingTest : public SoftwareRasterCoverageTest {
protected:
    static constexpr float kNear = 0.5f;

    // The square target matches the aspect ratio of 1 in projection, and RaySlope's 32 is half of
    // this size; the three have to change together.
    SoftwareRasterClippingTest() { Resize(64, 64); }

    RasterVertex View(glm::vec3 view) const { return {projection * glm::vec4(view, 1.0f), {0, 0}, kFifth}; }
    // The ray through pixel (x, y) in view space: (a, b, 1) * t.
    glm::vec2 RaySlope(int x, int y) const {
        // Undoes the viewport and then the projection's scale. Pixel 0 gives 0.5 / 32 - 1 =
        // -0.984375, and at 90 degrees the scale is about 1, so the ray leaves the view axis by
        // nearly one unit for each unit of depth.
        return {((x + 0.5f) / 32.0f - 1.0f) / projection[0][0], ((y + 0.5f) / 32.0f - 1.0f) / projection[1][1]};
    }

    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, kNear, 10.0f);
};

TEST_F(SoftwareRasterClippingTest, TriangleCrossingBehindTheCameraDrawsOnlyItsVisiblePart) {
    const glm::vec2 floor[] = {{-1.0f, 2.0f}, {1.0f, 2.0f}, {0.0f, -3.0f}};  // (x, z); the third lies behind the camera
    Draw({View({floor[0].x, -1, floor[0].y}), View({floor[1].x, -1, floor[1].y}), View({floor[2].x, -1, floor[2].y})}, {0, 1, 2});
    ExpectDrawnAtMostOnce();
    int drawn = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int red = Red(target, x, y);
            drawn += red != 0;
            const glm::vec2 slope = RaySlope(x, y);
            if (slope.y >= 0.0f) {
                ASSERT_EQ(red, 0) << "pixel (" << x << ", " << y << ") sees no floor";
                continue;
            }
            // The floor is y = -1 and the ray's y is slope.y * t, so they meet at t = -1 /
            // slope.y. As the ray has z = t, the hit in (x, z) is (slope.x * t, t).
            const float t = -1.0f / slope.y;
            const glm::vec2 hit(slope.x * t, t);
            float inside = t - kNear;
            for (int i = 0; i < 3; ++i) {
                const glm::vec2 a = floor[i], b = floor[(i + 1) % 3];
                const glm::vec2 edge = b - a;
                // In (x, z) the corners run clockwise, so the cross product is negated to make
                // inside positive. For the hit (0, 1) and the first edge it is 2 * -1 = -2, over
                // the length 2, which becomes a distance of 1 in view units.
                inside = std::min(inside, -(edge.x * (hit.y - a.y) - edge.y * (hit.x - a.x)) / std::hypot(edge.x, edge.y));
            }
            if (std::abs(inside) > 0.01f) {
                ASSERT_EQ(red != 0, inside > 0) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(drawn, 200);
}

TEST_F(SoftwareRasterClippingTest, BehindTheCameraAndHugeTrianglesAreSafe) {
    Draw({View({-1, -1, -2}), View({1, -1, -2}), View({0, 1, -3})}, {0, 1, 2});
    EXPECT_EQ(Picture(target).find('#'), std::string::npos) << "a triangle behind the camera draws nothing";

    // Corners far outside the view, and a vertex with w = 0 exactly.
    Draw({{{-1e7f, -1e7f, 0, 1}, {0, 0}, kFifth},
          {{1e7f, -1e7f, 0, 1}, {0, 0}, kFifth},
          {{0, 1e7f, 0, 1}, {0, 0}, kFifth},
          {{0, 0, 0, 0}, {0, 0}, kFifth}},
         {0, 1, 2, 0, 1, 3});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(Red(target, x, y), kOnce) << "pixel (" << x << ", " << y << ")";
    }

    // Coordinates at the edge of the float range overflow while clipping; what is left is dropped.
    Resize(64, 64);
    // The largest float is about 3.4e38, so this value is finite but the sum of two of them is
    // infinite. The ordinary triangle shares the draw and must come out even though the one before
    // it overflows.
    constexpr float kHuge = 3e38f;
    Draw({{{-kHuge, -kHuge, 0, 1}, {0, 0}, kFifth},
          {{kHuge, -kHuge, 0, kHuge}, {0, 0}, kFifth},
          {{0, kHuge, -kHuge, 2}, {0, 0}, kFifth},
          Pixel(10, 10),
          Pixel(20, 10),
          Pixel(10, 20)},
         {0, 1, 2, 3, 4, 5});
    ExpectDrawnAtMostOnce();
    EXPECT_EQ(Red(target, 12, 12), kOnce) << "the sound triangle of the draw";
}

}  // namespace
}  // namespace platform::software
