/*
 * Draws triangles into a 20 x 12 target and compares the result with pictures made of '#' and '.',
 * with single pixels, or with log lines. Draws and clears made through the rasterizer are queued,
 * so a test calls Flush before it reads pixels, and the target has to keep its size until then.
 * The fixture supplies the rasterizer, the target and a log capture, which lets the refusal tests
 * check both the message and what was still drawn.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/util/EngineLog.h"
#include "rendering/software/RasterTestSupport.h"

namespace platform::software {
namespace {

using testing::AtPixel;
using testing::DrawFullQuad;
using testing::FlatState;
using testing::Picture;
using testing::Red;

// The picture of a width x height target with exactly the pixels of `rect` set.
std::string PictureOf(int width, int height, PixelRect rect) {
    // Rows are written from the highest y down, so the string reads like the image although y = 0
    // is the bottom row. The rectangle is half open: {2, 3, 10, 7} marks columns 2 to 9 and rows 3
    // to 6, and an empty one leaves dots throughout.
    std::string picture;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) picture += (x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1) ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

class SoftwareRasterTargetTest : public ::testing::Test {
protected:
    SoftwareRasterTargetTest() { target.ClearColor({0, 0, 0, 0}); }

    // Declared first, so it is built before the rasterizer and the target and destroyed after
    // both.
    LogCapture log;
    Rasterizer rasterizer{2};
    FrameTarget target{20, 12};
};

TEST_F(SoftwareRasterTargetTest, ViewportPlacesTheViewAndScissorCutsIt) {
    const struct {
        const char* name;
        // x, y, width, height; all zeros stand for the whole target.
        int viewport[4];
        // x, y, width, height; -1 for both sides means no scissor, while a width of 0 is a real
        // scissor that lets nothing through.
        int scissor[4];
        // Corners rather than sizes, the upper ones exclusive. For "both", the viewport covers x 2
        // to 10 and y 3 to 7, the scissor x 5 to 15 and y 0 to 5, and their overlap is {5, 3, 10,
        // 5}.
        PixelRect expected;
    } cases[] = {
        {"whole target", {0, 0, 0, 0}, {0, 0, -1, -1}, {0, 0, 20, 12}},
        {"viewport", {2, 3, 8, 4}, {0, 0, -1, -1}, {2, 3, 10, 7}},
        {"viewport past the target's corner", {-4, -2, 10, 8}, {0, 0, -1, -1}, {0, 0, 6, 6}},
        {"scissor", {0, 0, 0, 0}, {5, 0, 10, 5}, {5, 0, 15, 5}},
        {"both", {2, 3, 8, 4}, {5, 0, 10, 5}, {5, 3, 10, 5}},
        {"empty scissor", {0, 0, 0, 0}, {5, 5, 0, 3}, {}},
    };
    for (const auto& c : cases) {
        // The cases share the target, so red left by the one before would show up in this picture.
        target.ClearColor({0, 0, 0, 0});
        RasterState state = FlatState();
        state.viewportX = c.viewport[0], state.viewportY = c.viewport[1], state.viewportWidth = c.viewport[2],
        state.viewportHeight = c.viewport[3];
        state.scissorX = c.scissor[0], state.scissorY = c.scissor[1], state.scissorWidth = c.scissor[2], state.scissorHeight = c.scissor[3];
        DrawFullQuad(rasterizer, target, state, {1, 0, 0, 1});
        rasterizer.Flush();
        EXPECT_EQ(Picture(target), PictureOf(20, 12, c.expected)) << c.name;
    }

    // NDC maps onto the viewport: its lower-left quarter.
    target.ClearColor({0, 0, 0, 0});
    RasterState state = FlatState();
    state.viewportX = 4, state.viewportY = 2, state.viewportWidth = 8, state.viewportHeight = 8;
    // NDC -1 to 0 is half of each side: 8 / 2 = 4 pixels from (4, 2), which ends at (8, 6).
    const RasterVertex quarter[] = {{{-1, -1, 0, 1}}, {{0, -1, 0, 1}}, {{0, 0, 0, 1}}, {{-1, 0, 0, 1}}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    rasterizer.DrawTriangles(target, state, quarter, indices, &testing::VertexColor, nullptr);
    rasterizer.Flush();
    EXPECT_EQ(Picture(target), PictureOf(20, 12, {4, 2, 8, 6}));
    // None of these states is an error: even the empty scissor and the viewport past the corner
    // must log nothing.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoftwareRasterTargetTest, QueuedClearsLandInOrderWithTheDraws) {
    RasterState inner = FlatState();
    inner.viewportX = 5, inner.viewportY = 2, inner.viewportWidth = 6, inner.viewportHeight = 4;
    // Viewport columns 5 to 10 and scissor columns 0 to 7 share 5 to 7; rows 2 to 5 come from the
    // viewport. The clears below and the later draw are held to this 3 x 4 block.
    inner.scissorX = 0, inner.scissorY = 0, inner.scissorWidth = 8, inner.scissorHeight = 12;
    DrawFullQuad(rasterizer, target, FlatState(), {1, 0, 0, 1});
    // Queued after the red quad, so it must land on top; run earlier, the quad would paint the
    // block red again.
    rasterizer.ClearColor(target, {0, 0, 0, 1}, &inner);
    rasterizer.ClearDepth(target, 0.25f, &inner);
    rasterizer.Flush();
    EXPECT_EQ(Picture(target),
              "####################\n"
              "####################\n"
              "####################\n"
              "####################\n"
              "####################\n"
              "####################\n"
              "#####...############\n"
              "#####...############\n"
              "#####...############\n"
              "#####...############\n"
              "####################\n"
              "####################\n");
    // Depth is stored by row from the bottom: pixel (6, 3), inside the cleared block, is at 3 * 20
    // + 6 = 66.
    EXPECT_FLOAT_EQ(target.DepthData()[3 * 20 + 6], 0.25f);

    // Without a state the clear covers the whole target and wipes the red left by the first half;
    // green shows as a dot in the picture.
    rasterizer.ClearColor(target, {0, 1, 0, 1});
    DrawFullQuad(rasterizer, target, inner, {1, 0, 0, 1});
    rasterizer.Flush();
    EXPECT_EQ(Picture(target), PictureOf(20, 12, {5, 2, 8, 6}));
    EXPECT_EQ(target.ColorData()[1], 255) << "the clear reached the pixels outside the draw";
}

TEST_F(SoftwareRasterTargetTest, CopyToKeepsRowsBottomToTopAndRefusesAnotherSize) {
    DrawFullQuad(rasterizer, target, FlatState(), {0.2f, 0.4f, 0.6f, 1.0f});
    // This white triangle stays at the lower-left corner, so a copy with its rows flipped would
    // show the quad's colour at (0, 0) instead.
    const RasterVertex corner[] = {AtPixel(0, 0, 20, 12), AtPixel(2, 0, 20, 12), AtPixel(0, 2, 20, 12)};
    const uint32_t indices[] = {0, 1, 2};
    rasterizer.DrawTriangles(target, FlatState(), corner, indices, &testing::VertexColor, nullptr);
    rasterizer.Flush();
    Texture2D texture("screen", 20, 12);
    target.CopyTo(texture);
    EXPECT_EQ(texture.GetPixel(0, 0), Color(1, 1, 1, 1)) << "pixel (0, 0) is the lower-left one";
    EXPECT_EQ(texture.GetPixel(19, 11), Color(51, 102, 153, 255) / 255.0f);

    Texture2D other("small", 4, 4);
    target.CopyTo(other);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FrameTarget.CopyTo: the texture 'small' is 4x4, the target 20x12; refused"));
    // A refused copy leaves the texture as it was created, without a partial write.
    EXPECT_EQ(other.GetPixel(0, 0), Color(0, 0, 0, 0));
}

glm::vec4 Throws(const FragmentInput&, const void*) { throw std::runtime_error("shader fault"); }

TEST_F(SoftwareRasterTargetTest, BadInputIsRefusedWithALogLineAndTheRestStillDraws) {
    const glm::vec4 red(1, 0, 0, 1);
    // Vertices 0 to 2 form a good triangle over pixel (1, 1), whose centre (1.5, 1.5) lies inside
    // the edge x + y = 4. Vertices 3 to 5 are copies of them with one bad float each, in position,
    // colour and varyings, so the check has to look at the whole vertex.
    std::vector<RasterVertex> vertices = {AtPixel(0, 0, 20, 12, 0, red), AtPixel(4, 0, 20, 12, 0, red), AtPixel(0, 4, 20, 12, 0, red)};
    RasterVertex nan = vertices[0];
    nan.clip.x = std::numeric_limits<float>::quiet_NaN();
    vertices.push_back(nan);
    RasterVertex badColor = vertices[1];
    badColor.color.g = std::numeric_limits<float>::infinity();
    vertices.push_back(badColor);
    RasterVertex badVarying = vertices[2];
    badVarying.varyings.w = -std::numeric_limits<float>::infinity();  // the vertex's last float
    vertices.push_back(badVarying);

    const struct {
        const char* name;
        // Where a list mixes good and bad triangles, the good one 0, 1, 2 must survive. In the
        // non-finite case three of the four triangles use vertex 3, 4 or 5, hence the count of 3.
        std::vector<uint32_t> indices;
        FragmentFunction fragment;
        RasterState state;
        LogLevel level;
        const char* message;
        bool drawn;
    } cases[] = {
        {"no fragment function",
         {0, 1, 2},
         nullptr,
         FlatState(),
         LogLevel::Error,
         "Rasterizer.DrawTriangles: no fragment function; the draw is skipped",
         false},
        {"index past the vertices",
         {0, 1, 2, 0, 1, 9},
         &testing::VertexColor,
         FlatState(),
         LogLevel::Error,
         "Rasterizer.DrawTriangles: 1 triangle with an index past the 6 vertices given; skipped",
         true},
        {"non-finite vertices",
         {3, 1, 2, 0, 1, 2, 0, 4, 2, 0, 1, 5},
         &testing::VertexColor,
         FlatState(),
         LogLevel::Error,
         "Rasterizer.DrawTriangles: 3 triangles with a NaN or infinite vertex; skipped",
         true},
        {"partial triangle",
         {0, 1, 2, 0},
         &testing::VertexColor,
         FlatState(),
         LogLevel::Warning,
         "Rasterizer.DrawTriangles: 4 indices are not whole triangles; the last 1 are ignored",
         true},
        {"negative viewport",
         {0, 1, 2},
         &testing::VertexColor,
         [] {
             RasterState s = FlatState();
             s.viewportWidth = -5, s.viewportHeight = 4;
             return s;
         }(),
         LogLevel::Error,
         "Rasterizer.DrawTriangles: the viewport (0, 0, -5 x 4) is empty or outside +-16384; skipped",
         false},
        {"negative scissor height",
         {0, 1, 2},
         &testing::VertexColor,
         [] {
             RasterState s = FlatState();
             // The height keeps its -1, which means "no scissor" only when the width is -1 too.
             s.scissorWidth = 5;
             return s;
         }(),
         LogLevel::Error,
         "Rasterizer.DrawTriangles: the scissor (0, 0, 5 x -1) has a negative side or lies outside +-16384; skipped",
         false},
        {"throwing fragment function", {0, 1, 2}, &Throws, FlatState(), LogLevel::Error, "TileWorkers.Run: a job threw", false},
    };
    for (const auto& c : cases) {
        // Otherwise a message from an earlier case could satisfy this one.
        log.Clear();
        target.ClearColor({0, 0, 0, 0});
        rasterizer.DrawTriangles(target, c.state, vertices, c.indices, c.fragment, nullptr);
        rasterizer.Flush();
        // Checked after both the draw and the flush, so a message logged by either is found.
        EXPECT_TRUE(log.Contains(c.level, c.message)) << c.name;
        EXPECT_EQ(Red(target, 1, 1) != 0, c.drawn) << c.name;
    }
}

TEST_F(SoftwareRasterTargetTest, BadSizesAndAResizeBeforeTheFlushAreRefused) {
    FrameTarget bad(-1, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FrameTarget: the size -1x5 is outside 0..8192; refused"));
    EXPECT_EQ(bad.Width(), 0);
    // A refused size leaves a target without pixels; drawing to it and clearing it must simply
    // return.
    DrawFullQuad(rasterizer, bad, FlatState(), {1, 0, 0, 1});
    rasterizer.ClearColor(bad, {1, 1, 1, 1});
    rasterizer.Flush();

    target.Resize(9000, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FrameTarget.Resize: the size 9000x1 is outside 0..8192; refused"));
    EXPECT_EQ(target.Width(), 20);

    DrawFullQuad(rasterizer, target, FlatState(), {1, 0, 0, 1});
    // The queued quad was prepared for 20 x 12, so Flush has to notice the new size and drop it.
    target.Resize(4, 4);
    rasterizer.Flush();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Rasterizer.Flush: a target changed size from 20x12 to 4x4 after its draws were queued; they are dropped"));

    Rasterizer odd(-3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rasterizer: -3 threads is outside 0..64; using the hardware's count"));
    EXPECT_GE(odd.ThreadCount(), 1);
}

}  // namespace
}  // namespace platform::software
