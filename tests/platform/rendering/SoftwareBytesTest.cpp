/*
 * Compares whole frames of the software backend byte by byte, across thread counts, vector levels
 * and sample counts. BuildScene sets up the scene once, and DrawWith installs a new backend, draws
 * a frame and returns a copy of its pixels, so frames drawn under different settings can be held
 * side by side. The last test builds a scene of its own with one edge, where the share of covered
 * samples is known.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "RenderingTestSupport.h"
#include "platform/rendering/shading/VectorLevel.h"
#include "platform/services/QualitySettings.h"

namespace platform {
namespace {

using testing::SameColor;

// One scene drawn by backends of several thread counts gives the same bytes: a perspective camera
// inside a wavy, vertex-coloured, textured terrain of many thousand triangles (clipped by the near
// plane and the frustum), transparent sprites over it, and a second camera's viewport over a corner.
class RenderingSceneBytesTest : public testing::RenderingSceneTest {
protected:
    // Replaces the base fixture's 64 x 48 screen. ScreenAt still reckons with the smaller size, so
    // a test that uses it must set that size again first.
    static constexpr int kScreenWidth = 320;
    static constexpr int kScreenHeight = 200;

    RenderingSceneBytesTest() {
        engine().Device().screenWidth = kScreenWidth;
        engine().Device().screenHeight = kScreenHeight;
    }

    // A grid of cells x cells quads over [-size, size] in x and z, its height a wave.
    static std::shared_ptr<Mesh> Terrain(int cells, float size) {
        auto mesh = std::make_shared<Mesh>();
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec2> uvs;
        std::vector<Color32> colors;
        // Both loops include the last index: a grid of 72 cells has 73 x 73 = 5,329 vertices.
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(cells);
                const float v = static_cast<float>(z) / static_cast<float>(cells);
                const float height = std::sin(u * 17.0f) * std::cos(v * 11.0f) * 1.5f;
                vertices.emplace_back((u * 2.0f - 1.0f) * size, height, (v * 2.0f - 1.0f) * size);
                // The uvs run to 8, so the picture repeats eight times each way, which needs a
                // texture with Repeat wrapping.
                uvs.emplace_back(u * 8.0f, v * 8.0f);
                // The casts keep the low eight bits, so the colours start over along the grid: x
                // 40 gives 280, stored as 24. The result is the same in each run.
                colors.push_back({static_cast<uint8_t>(x * 7), static_cast<uint8_t>(z * 5), static_cast<uint8_t>(128 + x), 255});
            }
        }
        std::vector<uint32_t> triangles;
        // A row holds cells + 1 vertices, so with 72 cells the vertex (0, 1) has index 73.
        const auto at = [cells](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                // Two triangles for each cell, sharing a diagonal and wound clockwise as seen from
                // above.
                triangles.insert(triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z + 1), at(x + 1, z), at(x, z)});
            }
        }
        mesh->SetVertices(vertices);
        mesh->SetUvs(0, uvs);
        mesh->SetColors32(colors);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }

    static std::shared_ptr<Texture2D> Checker() {
        auto texture = std::make_shared<Texture2D>("checker", 16, 16);
        texture->wrapMode = TextureWrapMode::Repeat;
        for (int y = 0; y < 16; ++y) {
            // The integer divisions make green squares of 4 x 4 pixels: x 5, y 0 gives 1 + 0,
            // which is odd and so full green. Red and blue rise smoothly across the picture, so
            // neighbouring texels differ and a sampling error shows.
            for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, Color(x / 15.0f, ((x / 4 + y / 4) % 2) * 1.0f, y / 15.0f, 1.0f));
        }
        return texture;
    }

    void BuildScene() {
        Camera& camera = MakeCamera("Eye");
        // MakeCamera hands back an orthographic camera, so the perspective settings have to follow
        // it.
        camera.orthographic = false;
        camera.fieldOfView = 70.0f;
        camera.nearClipPlane = 0.5f;
        camera.farClipPlane = 60.0f;
        camera.GetTransform().SetPosition({0.5f, 1.0f, -18.0f});
        camera.GetTransform().SetRotation(glm::quat(glm::vec3(0.25f, 0.3f, 0.0f)));

        auto vertexColored = std::make_shared<Material>("Vertex Color");
        auto textured = std::make_shared<Material>("Unlit/Texture");
        textured->SetMainTexture(Checker());
        MakeMeshObject("terrain", Terrain(72, 20.0f), textured);  // 10,368 triangles, 5,329 vertices
        MakeMeshObject("hills", Terrain(40, 12.0f), vertexColored, {3.0f, 1.5f, 6.0f});
        // Four rows of six, from (-8, -10) to (7, 2) in x and z. Alpha goes from 0.4 to 0.86, so
        // every sprite lets the ground through and the order of blending matters to the bytes.
        for (int i = 0; i < 24; ++i) {
            const float x = static_cast<float>(i % 6) * 3.0f - 8.0f;
            const float z = static_cast<float>(i / 6) * 4.0f - 10.0f;
            MakeSprite("sprite", 2.5f, Color(1.0f, 0.5f + 0.02f * i, 0.2f, 0.4f + 0.02f * i), {x, 3.0f, z});
        }
        Camera& corner = MakeCamera("Corner");
        corner.rect = Rect(0.6f, 0.55f, 0.35f, 0.4f);
        corner.depth = 1.0f;
        corner.orthographicSize = 14.0f;
        corner.GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
        // A quarter turn about x, so this camera looks straight down on the scene from a height of
        // 30.
        corner.GetTransform().SetRotation(glm::quat(glm::vec3(1.5707964f, 0.0f, 0.0f)));
    }

    std::vector<uint8_t> DrawWith(int threads) {
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(threads));
        Step();
        // Returned as a copy, because the next call draws another frame.
        const std::vector<uint8_t>& pixels = Screen().Pixels();
        return {pixels.begin(), pixels.end()};
    }
};

TEST_F(RenderingSceneBytesTest, EveryThreadCountAndVectorLevelDrawsTheSameBytes) {
    using software::VectorLevel;
    BuildScene();
    // Remembered so that the tests that run later get the fastest level back, as the setting
    // outlives the backends made here.
    const VectorLevel best = software::SupportedVectorLevel();
    software::SetVectorLevel(VectorLevel::Baseline);
    // One thread at the baseline level is the reference for all the other frames. The loop repeats
    // that very combination too, which shows that a second drawing gives the same bytes.
    const std::vector<uint8_t> one = DrawWith(1);
    size_t lit = 0;
    // Counts the pixels that are not black, four bytes at a time. Alpha is left out, since the
    // black background is opaque. Without this check, empty frames would compare as equal.
    for (size_t i = 0; i < one.size(); i += 4) lit += one[i] != 0 || one[i + 1] != 0 || one[i + 2] != 0;
    ASSERT_GT(lit, one.size() / 4 / 2) << "the scene covers most of the screen";
    for (const VectorLevel level : {VectorLevel::Baseline, VectorLevel::Avx2}) {
        // The call returns the level that is really in force, which differs from the one asked for
        // when the processor lacks it.
        if (software::SetVectorLevel(level) != level) continue;  // a processor without AVX2
        // The frames are compared inside EXPECT_TRUE, so a failure does not print their 256,000
        // bytes.
        for (int threads : {1, 3, 8}) EXPECT_TRUE(DrawWith(threads) == one) << threads << " threads, AVX2 " << (level == VectorLevel::Avx2);
    }
    software::SetVectorLevel(best);
}

TEST_F(RenderingSceneBytesTest, AntiAliasingAveragesTheSamplesOfEachPixel) {
    BuildScene();
    // Drawn before the sample count is first set, as the frame to compare with.
    const std::vector<uint8_t> aliased = DrawWith(2);
    // A screen pixel is the rounded mean of its samples: only pixels that some edge crosses change.
    for (int samples : {2, 4, 8}) {
        engine().Quality().SetAntiAliasing(samples);
        const std::vector<uint8_t> smooth = DrawWith(1);
        EXPECT_TRUE(DrawWith(8) == smooth) << samples << " samples, 8 threads";
        size_t changed = 0;
        // Counts bytes and not pixels, so the bound below is half of all channels, alpha included.
        for (size_t i = 0; i < smooth.size(); ++i) changed += smooth[i] != aliased[i];
        EXPECT_GT(changed, 0u) << samples;
        EXPECT_LT(changed, smooth.size() / 2) << samples << ": the insides of triangles keep their colour";
    }
}

TEST_F(RenderingSceneBytesTest, AnAntiAliasedEdgeTakesItsShareOfCoverage) {
    // Back to the size that ScreenAt and MakeCamera are built around.
    engine().Device().screenWidth = kWidth;
    engine().Device().screenHeight = kHeight;
    MakeCamera();
    // A red half-plane whose edge crosses the pixel at x 0..1 three tenths in.
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 vertices[] = {{-40, -40, 0}, {-40, 40, 0}, {0.3f, 40, 0}, {0.3f, -40, 0}};
    const uint32_t triangles[] = {0, 1, 2, 2, 3, 0};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    MakeMeshObject("half", mesh, ColorMaterial(kRed));
    const struct {
        int samples;
        // Red is the share of the pixel's samples left of x 0.3: one of two, two of four, two of
        // eight. With 0 the pixel is judged by its centre at 0.5, which the half-plane does not
        // reach, so it stays black.
        float red;  // of the pixel the edge cuts a quarter into (x 0..1)
    } cases[] = {{0, 0.0f}, {2, 0.5f}, {4, 0.5f}, {8, 0.25f}};
    for (const auto& c : cases) {
        engine().Quality().SetAntiAliasing(c.samples);
        Step();
        EXPECT_TRUE(SameColor(ScreenAt(0.5f, 0), Color(c.red, 0, 0, 1))) << c.samples << " samples";
        // The pixels on both sides of the edge lie wholly inside or outside the half-plane, so no
        // sample count may change them.
        EXPECT_TRUE(SameColor(ScreenAt(-0.5f, 0), kRed)) << c.samples;
        EXPECT_TRUE(SameColor(ScreenAt(1.5f, 0), kBlack)) << c.samples;
    }
}

}  // namespace
}  // namespace platform
