/*
 * Gives the rendering tests a small scene whose pixels can be worked out by hand. The fixture's
 * constructor sets the screen size and installs the software backend; the Make functions then put
 * cameras, meshes and sprites into the scene. A test calls Step to draw a frame and reads it back
 * through Screen or ScreenAt, comparing with SameColor. The pixel positions rest on the screen
 * size and MakeCamera's settings together, so a change to one needs the other changed as well.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/assets/Mesh.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "support/EngineTest.h"

namespace platform::testing {

// Channels within `tolerance` (in 0..1) of each other.
inline ::testing::AssertionResult SameColor(Color actual, Color expected, float tolerance = 2.0f / 255.0f) {
    for (int c = 0; c < 4; ++c) {
        // Alpha counts like the other channels. The default tolerance is two steps of an 8-bit
        // channel, which leaves room for rounding in blending and storage.
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") != ("
                                                 << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A 64 x 48 screen drawn by the software backend, and an orthographic camera at (0, 0, -10) whose
// view is as many world units as pixels: world (x, y) lands on pixel (x + 32, y + 24).
class RenderingSceneTest : public EngineTest {
protected:
    // The camera's size and the offsets in ScreenAt are both derived from these two. Both are
    // even, so the halves 32 and 24 are exact.
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static inline const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
    static inline const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static inline const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static inline const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static inline const Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

    // A derived fixture that wants another screen size sets it in its own constructor, which runs
    // after this one.
    explicit RenderingSceneTest(int threads = 2) {
        engine().Device().screenWidth = kWidth;
        engine().Device().screenHeight = kHeight;
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(threads));
    }

    static Camera& MakeCamera(const std::string& name = "Camera") {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = true;
        // This is half the height of the view: 24 units above and below the centre make 48 units
        // for 48 pixels, one unit to a pixel.
        camera.orthographicSize = kHeight / 2.0f;
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = kBlack;
        return camera;
    }

    // A quad over `rect` in the xy plane, wound clockwise as the camera sees it, uv 0..1 over it.
    static std::shared_ptr<Mesh> QuadMesh(Rect rect) {
        auto mesh = std::make_shared<Mesh>();
        // Corners go lower left, upper left, upper right, lower right. The uvs follow the same
        // order, and the two triangles share the diagonal from corner 0 to corner 2.
        const glm::vec3 vertices[] = {{rect.x, rect.y, 0},
                                      {rect.x, rect.y + rect.height, 0},
                                      {rect.x + rect.width, rect.y + rect.height, 0},
                                      {rect.x + rect.width, rect.y, 0}};
        const glm::vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const uint32_t triangles[] = {0, 1, 2, 2, 3, 0};
        mesh->SetVertices(vertices);
        mesh->SetUvs(0, uvs);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }

    static std::shared_ptr<Material> ColorMaterial(Color color) {
        auto material = std::make_shared<Material>("Unlit/Color");
        material->SetColor(color);
        return material;
    }

    static MeshRenderer& MakeMeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                        glm::vec3 position = {0, 0, 0}) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        // The mesh belongs to the filter and the renderer finds it there, so a test that wants to
        // swap or clear the mesh does it on the MeshFilter. The mesh and the material may be null
        // for tests that only ask for bounds.
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    static std::shared_ptr<Texture2D> SolidTexture(Color color, int width = 4, int height = 4) {
        auto texture = std::make_shared<Texture2D>("solid", width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
        }
        return texture;
    }

    // A sprite of `size` world units (a white 4 x 4 picture), pivot in the middle.
    static SpriteRenderer& MakeSprite(const std::string& name, float size, Color color, glm::vec3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        // Four pixels at 4 / size pixels per unit span size units: for 2.5 that is 1.6 pixels per
        // unit, and 4 / 1.6 is 2.5 again. The size must therefore not be zero. The picture is
        // white, so the tint alone decides the colour.
        renderer.sprite = Sprite::Create(SolidTexture(Color(1.0f)), {}, {0.5f, 0.5f}, 4.0f / size);
        renderer.color = color;
        return renderer;
    }

    // Call it after a Step has drawn a frame. The texture belongs to the engine, so a test that
    // compares frames must copy the pixels first.
    const Texture2D& Screen() {
        const Texture2D* screen = engine().Rendering().Screen();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The screen pixel under world (x, y) for the default camera.
    Color ScreenAt(float x, float y) {
        // Floor, not a plain cast, which rounds towards zero: x -0.5 belongs to pixel 31, but
        // truncated it would become 0 and read pixel 32, on the other side of the centre.
        return Screen().GetPixel(static_cast<int>(std::floor(x)) + kWidth / 2, static_cast<int>(std::floor(y)) + kHeight / 2);
    }
};

}  // namespace platform::testing
