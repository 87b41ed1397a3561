/*
 * Renders small scenes in software and checks chosen pixels, covering texture sampling, depth,
 * blending order, cameras, command buffers and the skipping of bad input. Objects and materials
 * are set up first, Step() then draws a frame, and ScreenAt() or Screen() reads it back. With the
 * helper's default camera one world unit is one pixel and world (0, 0) is pixel (32, 24), so rect
 * coordinates can be read directly as pixel offsets from the centre. Objects live until they are
 * destroyed, so loops that draw several variants have to remove theirs before the next pass.
 * Uncovered pixels are black unless a test sets a background. The final test compares whole frames
 * byte for byte between two thread counts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderingTestSupport.h"

namespace platform {
namespace {

using testing::SameColor;

// TEST_F builds class names from its first argument and cannot take a qualified name, so this
// empty class brings the shared fixture into the local namespace.
class RenderingSceneTest : public testing::RenderingSceneTest {};

TEST_F(RenderingSceneTest, TexturedQuadShowsEachTexelOverItsPartOfTheQuad) {
    MakeCamera();
    // 2 x 2 texels, read without filtering: red, green (bottom row), blue, white (top row).
    auto texture = std::make_shared<Texture2D>("checker", 2, 2);
    // Without filtering each texel keeps one flat colour over its 8 x 8 pixels. With blending
    // between texels, the samples at -1 and 0, right beside the seam, would come out mixed.
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    texture->SetPixel(1, 1, Color(1.0f));
    auto material = std::make_shared<Material>("Unlit/Texture");
    material->SetMainTexture(texture);
    MakeMeshObject("quad", QuadMesh(Rect(-8, -8, 16, 16)), material);
    Step();

    const struct {
        float x, y;
        Color expected;
    } cases[] = {
        {-8, -8, kRed},      {-1, -1, kRed},  {0, -8, kGreen}, {7, -1, kGreen}, {-8, 0, kBlue}, {-1, 7, kBlue}, {0, 0, Color(1.0f)},
        {7, 7, Color(1.0f)}, {-9, 0, kBlack}, {8, 0, kBlack},  {0, -9, kBlack}, {0, 8, kBlack},  // just outside: the top-left rule leaves
                                                                                                 // no extra pixel
    };
    // The quad spans -8 to 8, so its pixels are -8..7 on both axes. The samples at -9 and 8 would
    // catch an extra row or column on any of the four sides.
    for (const auto& c : cases) EXPECT_TRUE(SameColor(ScreenAt(c.x, c.y), c.expected)) << "world (" << c.x << ", " << c.y << ")";
}

TEST_F(RenderingSceneTest, NearerOpaqueQuadWinsWhateverTheOrderOfRenderers) {
    MakeCamera();
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one added first" : "far one added first");
        // Lambdas delay the creation, so that `nearFirst` alone decides which renderer is
        // registered first. The camera looks along +z: z 0 is nearer than z 5.
        auto near = [&] { return &MakeMeshObject("near", QuadMesh(Rect(-10, -10, 12, 12)), ColorMaterial(kRed), {0, 0, 0}); };
        auto far = [&] { return &MakeMeshObject("far", QuadMesh(Rect(-2, -2, 12, 12)), ColorMaterial(kGreen), {0, 0, 5}); };
        MeshRenderer* first = nearFirst ? near() : far();
        MeshRenderer* second = nearFirst ? far() : near();
        Step();
        // The near quad covers -10..1 and the far one -2..9, so they share -2..1. Outside that
        // range each must still show its own colour, which rules out one quad hiding the other
        // entirely.
        EXPECT_TRUE(SameColor(ScreenAt(0, 0), kRed)) << "the overlap";
        EXPECT_TRUE(SameColor(ScreenAt(-5, -5), kRed));
        EXPECT_TRUE(SameColor(ScreenAt(5, 5), kGreen));
        // Both objects go before the next pass. Otherwise its frame would still hold this pass's
        // quads, and the order of creation would no longer be the one under test.
        Object::DestroyImmediate(&first->GetGameObject());
        Object::DestroyImmediate(&second->GetGameObject());
    }
}

TEST_F(RenderingSceneTest, TransparentSpritesBlendBackToFront) {
    MakeCamera();
    const Color halfRed(1, 0, 0, 0.5f);
    const Color halfBlue(0, 0, 1, 0.5f);
    // Added near one first: the far one must still be drawn first.
    MakeSprite("near", 12, halfRed, {-2, 0, 0});
    // The sprites are 12 wide around x -2 and 2, so they cover -8..3 and -4..7. The pixel at -7
    // sees only the near one and the pixel at 7 only the far one.
    SpriteRenderer& far = MakeSprite("far", 12, halfBlue, {2, 0, 3});
    Step();
    // Over black: blue at half, then red at half over that.
    const Color overlap(0.5f, 0.0f, 0.25f, 1.0f);
    // Half blue over black leaves (0, 0, 0.5), then half red over that gives (0.5, 0, 0.25). Drawn
    // the other way round the result would be (0.25, 0, 0.5), so this pixel tells the two orders
    // apart.
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), overlap));
    EXPECT_TRUE(SameColor(ScreenAt(-7, 0), Color(0.5f, 0, 0, 1)));
    EXPECT_TRUE(SameColor(ScreenAt(7, 0), Color(0, 0, 0.5f, 1)));

    far.sortingOrder = 1;  // a higher order draws later, whatever the distance
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), Color(0.25f, 0.0f, 0.5f, 1.0f)));
}

TEST_F(RenderingSceneTest, OrthographicAndPerspectivePixelsLandWhereWorldToScreenPointSays) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({3.0f, -2.0f, -10.0f});
    // The view is 12 units high on 48 pixels. The camera sits at (3, -2), so point (0.1, 0.2)
    // lands at x = 32 - 2.9 * 4 = 20.4 and y = 24 + 2.2 * 4 = 32.8, which is pixel (20, 32).
    camera.orthographicSize = 6.0f;  // 4 pixels per unit
    const glm::vec3 points[] = {{0.1f, 0.2f, 0.0f}, {-2.3f, 1.1f, 2.0f}, {6.0f, -4.5f, 0.0f}};
    // In the orthographic view a marker is 0.6 * 4 = 2.4 pixels wide, reaching 1.2 pixels either
    // side of its point. It therefore covers the centre of the pixel the point falls in, at most
    // half a pixel away, but not that of a pixel three steps off, at least 2.5 away.
    auto marker = [&](glm::vec3 at) {
        return &MakeMeshObject("marker", QuadMesh(Rect(-0.3f, -0.3f, 0.6f, 0.6f)), ColorMaterial(kRed), at);
    };
    for (bool perspective : {false, true}) {
        camera.orthographic = !perspective;
        camera.fieldOfView = 50.0f;
        // The perspective pass also turns the camera, so the view rotation enters both the drawing
        // and the conversion. The orthographic pass keeps it unrotated.
        camera.GetTransform().SetEulerAngles(perspective ? glm::vec3(5, -10, 0) : glm::vec3(0, 0, 0));
        for (glm::vec3 point : points) {
            SCOPED_TRACE(::testing::Message() << (perspective ? "perspective " : "orthographic ") << point.x << ", " << point.y);
            MeshRenderer* object = marker(point);
            Step();
            const glm::vec3 screen = camera.WorldToScreenPoint(point);
            const int x = static_cast<int>(std::floor(screen.x));
            const int y = static_cast<int>(std::floor(screen.y));
            // An assertion rather than an expectation: a point outside the screen would make the
            // pixel reads below meaningless, so the test stops here.
            ASSERT_TRUE(x >= 1 && y >= 1 && x < kWidth - 1 && y < kHeight - 1) << "the point is on screen";
            EXPECT_TRUE(SameColor(Screen().GetPixel(x, y), kRed));
            EXPECT_TRUE(SameColor(Screen().GetPixel(x + 3, y), kBlack));
            EXPECT_TRUE(SameColor(Screen().GetPixel(x, y - 3), kBlack));
            // A marker left behind could colour the pixels that later points expect to be black.
            Object::DestroyImmediate(&object->GetGameObject());
        }
    }
}

TEST_F(RenderingSceneTest, SubMeshesDrawThroughTheirOwnMaterials) {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>();
    // Corners run bottom-left, top-left, top-right, bottom-right for each quad, so triangles 0, 1,
    // 2 and 2, 3, 0 wind clockwise as seen from the camera, which is the front side.
    const glm::vec3 vertices[] = {{-10, -4, 0}, {-10, 4, 0}, {-2, 4, 0}, {-2, -4, 0}, {2, -4, 0}, {2, 4, 0}, {10, 4, 0}, {10, -4, 0}};
    mesh->SetVertices(vertices);
    mesh->SetSubMeshCount(3);
    const uint32_t left[] = {0, 1, 2, 2, 3, 0};
    const uint32_t right[] = {4, 5, 6, 6, 7, 4};
    // This sub-mesh joins the outer corners of both quads and would fill the gap between them. The
    // black pixel at the centre shows that it was left out.
    const uint32_t all[] = {0, 1, 6, 6, 7, 0};
    mesh->SetTriangles(left, 0);
    mesh->SetTriangles(right, 1);
    mesh->SetTriangles(all, 2);  // no third material: not drawn
    MeshRenderer& renderer = MakeMeshObject("two", mesh, ColorMaterial(kRed));
    // Materials pair with sub-meshes by index, so this second entry colours sub-mesh 1.
    renderer.sharedMaterials.push_back(ColorMaterial(kBlue));
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(-6, 0), kRed));
    EXPECT_TRUE(SameColor(ScreenAt(6, 0), kBlue));
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlack));

    renderer.sharedMaterials[1] = nullptr;  // a missing material shows as magenta
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(6, 0), kMagenta));
}

TEST_F(RenderingSceneTest, UnknownShaderDrawsMagentaAndSaysSoOnce) {
    MakeCamera();
    auto material = std::make_shared<Material>("Custom/DoesNotExist");
    MakeMeshObject("quad", QuadMesh(Rect(-4, -4, 8, 8)), material);
    // Several frames are drawn because the message is limited to one per material, not one per
    // frame.
    Step(3);
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kMagenta));
    EXPECT_EQ(material->GetShader()->Name(), "Hidden/InternalErrorShader");
    size_t lines = 0;
    // Each match adds 1, as a bool converts to 0 or 1. Counting is needed because a plain
    // "contains" check would also accept a repeated line.
    for (const LogEntry& entry : log.Entries()) lines += entry.text.find("'Custom/DoesNotExist' is unknown") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(RenderingSceneTest, ClearFlagsViewportAndCullingMaskOfCamerasByDepth) {
    Camera& back = MakeCamera("back");
    back.backgroundColor = kBlue;
    // The red quad fills the screen but lies on layer 3, so which camera drew a pixel can be told
    // from whether red shows there.
    MakeMeshObject("red", QuadMesh(Rect(-32, -24, 64, 48)), ColorMaterial(kRed), {0, 0, 5}).GetGameObject().SetLayer(3);
    MakeMeshObject("green", QuadMesh(Rect(-2, -2, 4, 4)), ColorMaterial(kGreen), {0, 0, 0});
    back.cullingMask = ~(1u << 3);  // the back camera leaves layer 3 out

    Camera& front = MakeCamera("front");
    // Cameras draw in rising depth, so the front camera comes after the back one and can draw over
    // its result.
    front.depth = 1;
    front.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);  // right half; its view spans 32 x 48 pixels
    // The size is half the view's height in units. Keeping 24 for a 48 pixel high viewport keeps
    // one unit at one pixel, and the width follows from the narrower rect.
    front.orthographicSize = kHeight / 2.0f;
    front.clearFlags = CameraClearFlags::Depth;  // keeps the back camera's colours
    front.cullingMask = 1u << 3;
    Step();
    EXPECT_TRUE(SameColor(Screen().GetPixel(2, 2), kBlue)) << "left half: back camera, layer 3 culled";
    EXPECT_TRUE(SameColor(ScreenAt(-1, 0), kGreen));
    EXPECT_TRUE(SameColor(Screen().GetPixel(60, 2), kRed)) << "right half: front camera draws layer 3 over it";

    front.clearFlags = CameraClearFlags::SolidColor;
    front.backgroundColor = kGreen;
    // With an empty mask the front camera draws no object, so green at pixel 60 can only come from
    // its clear. Blue at pixel 31 shows that the clear stays within the camera's viewport.
    front.cullingMask = 0;
    Step();
    EXPECT_TRUE(SameColor(Screen().GetPixel(60, 2), kGreen));
    EXPECT_TRUE(SameColor(Screen().GetPixel(31, 2), kBlue)) << "the front camera's viewport starts at pixel 32";
}

TEST_F(RenderingSceneTest, CameraIntoRenderTextureIsReadBackIntoATexture) {
    Camera& camera = MakeCamera();
    auto target = std::make_shared<RenderTexture>(16, 12, 24);
    camera.targetTexture = target;
    camera.orthographicSize = 6.0f;  // 16 x 12 pixels for 16 x 12 units
    MakeMeshObject("quad", QuadMesh(Rect(0, 0, 8, 6)), ColorMaterial(kRed));
    Step();
    // Drawn to the 48 pixel high screen with this size, the quad would take 4 pixels per unit and
    // cover pixels 32..63 x 24..47. Pixel (40, 30) lies inside that, so black proves the camera's
    // output went elsewhere.
    EXPECT_TRUE(SameColor(Screen().GetPixel(40, 30), kBlack)) << "nothing on the screen";

    // ReadPixels takes its source from the active render texture. The setting is static, so the
    // test puts it back to null once the copy is done.
    RenderTexture::SetActive(target);
    Texture2D copy("copy", 16, 12);
    copy.ReadPixels(Rect(0, 0, 16, 12), 0, 0);
    RenderTexture::SetActive(nullptr);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            // World (0, 0) is the middle of the 16 x 12 target, pixel (8, 6). The quad starts
            // there and reaches the top-right corner, so a flip on either axis would move it to
            // another quarter.
            const bool inside = x >= 8 && y >= 6;
            ASSERT_TRUE(SameColor(copy.GetPixel(x, y), inside ? kRed : kBlack)) << x << ", " << y;
        }
    }
    const glm::vec3 origin = camera.WorldToScreenPoint({0, 0, 0});  // conversions use the target's size
    EXPECT_FLOAT_EQ(origin.x, 8.0f);
    EXPECT_FLOAT_EQ(origin.y, 6.0f);
}

TEST_F(RenderingSceneTest, CommandBufferAtTheLastStepDrawsAMeshIntoARenderTexture) {
    Camera& camera = MakeCamera();
    MakeMeshObject("scene", QuadMesh(Rect(-4, -4, 8, 8)), ColorMaterial(kGreen));
    auto target = std::make_shared<RenderTexture>(8, 8);
    auto buffer = std::make_shared<CommandBuffer>();
    buffer->name = "paint";
    // Commands run in the order they are recorded: the target has to be set before the clear, and
    // the clear has to come before the mesh that it would otherwise wipe out.
    buffer->SetRenderTarget(target);
    buffer->ClearRenderTarget(true, true, kBlue);
    // Straight into the target: unit matrices, the quad's corners at clip -1 and 0.
    buffer->SetViewProjectionMatrices(glm::mat4(1.0f), glm::mat4(1.0f));
    buffer->DrawMesh(QuadMesh(Rect(-1, -1, 1, 1)), glm::mat4(1.0f), ColorMaterial(kRed));
    // Then back on the camera's target, over what it drew.
    buffer->Blit(target, nullptr, nullptr);
    camera.AddCommandBuffer(CameraEvent::AfterEverything, buffer);
    Step();

    // Clip -1 to 0 is the lower half of each axis, so the quad fills pixels 0..3 of 8. Column 4 is
    // the first one outside and keeps the clear colour.
    EXPECT_TRUE(SameColor(target->GetPixel(1, 1), kRed));
    EXPECT_TRUE(SameColor(target->GetPixel(6, 6), kBlue));
    EXPECT_TRUE(SameColor(target->GetPixel(4, 3), kBlue)) << "the quad ends at the middle";
    // The blit stretched the 8 x 8 target over the whole screen, after the scene.
    EXPECT_TRUE(SameColor(Screen().GetPixel(5, 5), kRed));
    EXPECT_TRUE(SameColor(Screen().GetPixel(50, 40), kBlue));

    camera.RemoveCommandBuffer(CameraEvent::AfterEverything, buffer);
    EXPECT_EQ(camera.CommandBufferCount(), 0);
    Step();
    // With the buffer removed the centre shows the scene's quad again, so the blit does not linger
    // beyond the frames it was attached for.
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kGreen));
}

TEST_F(RenderingSceneTest, CommandBuffersRunAtTheirEventsAroundTheQueues) {
    Camera& camera = MakeCamera();
    auto halfRed = std::make_shared<Material>("Sprites/Default");
    halfRed->SetColor(Color(1, 0, 0, 0.5f));
    MakeMeshObject("transparent", QuadMesh(Rect(-8, -8, 16, 16)), halfRed);
    auto cover = [&](CameraEvent event, Color color) {
        auto buffer = std::make_shared<CommandBuffer>();
        // The covering quad lies at z 1, behind the transparent one at z 0. That makes the result
        // depend on both the moment it is drawn and the depth it is tested against.
        buffer->DrawMesh(QuadMesh(Rect(-8, -8, 16, 16)), glm::translate(glm::mat4(1.0f), {0, 0, 1}), ColorMaterial(color));
        camera.AddCommandBuffer(event, buffer);
    };
    cover(CameraEvent::AfterForwardOpaque, kBlue);  // under the transparent quad
    Step();
    // Blue goes down first and half red blends over it: (0.5, 0, 0.5).
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), Color(0.5f, 0, 0.5f, 1)));

    // The first buffer has to go, or blue would already be on the screen before the transparent
    // quad and the second case would not stand alone.
    camera.RemoveAllCommandBuffers();
    cover(CameraEvent::BeforeImageEffects, kBlue);  // after it, and in front of nothing: the depth test passes
    Step();
    // The nearer transparent quad leaves no depth behind. Had it written any, blue at z 1 would
    // fail the depth test and the red tint would remain.
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlue));
}

TEST_F(RenderingSceneTest, SceneSamplesWhatACommandBufferDrewIntoARenderTextureThisFrame) {
    Camera& camera = MakeCamera();
    auto target = std::make_shared<RenderTexture>(4, 4);
    auto paint = ColorMaterial(kRed);
    auto buffer = std::make_shared<CommandBuffer>();
    buffer->SetRenderTarget(target);
    buffer->SetViewProjectionMatrices(glm::mat4(1.0f), glm::mat4(1.0f));
    buffer->DrawMesh(QuadMesh(Rect(-1, -1, 2, 2)), glm::mat4(1.0f), paint);  // the whole target
    // The event comes before the opaque mesh and the sprite that read the target, so both see this
    // frame's picture. The buffer leaves its own target and matrices set, yet the scene's drawing
    // still lands on the screen.
    camera.AddCommandBuffer(CameraEvent::BeforeForwardOpaque, buffer);
    auto textured = std::make_shared<Material>("Unlit/Texture");
    textured->SetMainTexture(target);
    MakeMeshObject("quad", QuadMesh(Rect(-20, -8, 16, 16)), textured);
    SpriteRenderer& sprite = MakeSprite("sprite", 16, Color(1.0f), {12, 0, 0});
    // At 4 / 16 = 0.25 texels per unit, the 4 texel wide target becomes a sprite 16 units wide.
    sprite.sprite = Sprite::Create(target, {}, {0.5f, 0.5f}, 4.0f / 16.0f);
    for (Color color : {kRed, kGreen}) {
        // The buffer is recorded once and keeps using the shared material, so a new colour reaches
        // the next frame without recording again. Green in the second pass shows that neither
        // reader kept a copy of the earlier picture.
        paint->SetColor(color);
        Step();
        EXPECT_TRUE(SameColor(ScreenAt(-12, 0), color)) << "a mesh whose material samples the target";
        EXPECT_TRUE(SameColor(ScreenAt(12, 0), color)) << "a sprite of the target";
    }
}

TEST_F(RenderingSceneTest, BackFacingMeshIsCulledByACullBackShader) {
    MakeCamera();
    auto reversed = QuadMesh(Rect(-20, -8, 16, 16));
    // Swapping two corners in each triangle keeps the shape and turns its winding round, so facing
    // is the only property in which this quad differs from the right-hand one.
    const uint32_t counterClockwise[] = {0, 2, 1, 0, 3, 2};
    reversed->SetTriangles(counterClockwise, 0);
    auto material = ColorMaterial(kRed);
    // A precondition: with a shader that draws both sides, the black result below could not be
    // expected.
    ASSERT_EQ(material->GetShader()->Description().cull, CullMode::Back);
    MakeMeshObject("front", QuadMesh(Rect(4, -8, 16, 16)), material);
    MakeMeshObject("back", reversed, material);
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(12, 0), kRed)) << "clockwise: front-facing";
    EXPECT_TRUE(SameColor(ScreenAt(-12, 0), kBlack)) << "counter-clockwise: culled";
}

TEST_F(RenderingSceneTest, RendererWithANonFinitePositionIsSkippedWithOneLogLineAndTheRestDraw) {
    MakeCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    MakeSprite("left", 8, kGreen, {-10, 0, 1});
    // The invalid objects sit between valid ones in creation order. A NaN compares false with
    // everything, so if it reached a sort by distance it could upset the order of its neighbours,
    // not just its own place.
    MakeSprite("nan", 8, kRed, {nan, 0, 0});
    MakeMeshObject("infinite", QuadMesh(Rect(-4, -4, 8, 8)), ColorMaterial(kRed), {0, 0, infinity});
    MakeSprite("right", 8, kBlue, {10, 0, 2});
    MakeMeshObject("middle", QuadMesh(Rect(-2, -2, 4, 4)), ColorMaterial(kGreen), {0, 0, 0});
    Step(3);
    EXPECT_TRUE(SameColor(ScreenAt(-10, 0), kGreen));
    EXPECT_TRUE(SameColor(ScreenAt(10, 0), kBlue));
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kGreen));
    for (const char* name : {"nan", "infinite"}) {
        size_t lines = 0;
        for (const LogEntry& entry : log.Entries())
            lines += entry.text.find(std::string("'") + name + "' has a NaN or infinite") != std::string::npos;
        // Three frames are drawn, and each bad object is still named in exactly one line.
        EXPECT_EQ(lines, 1u) << name;
    }
}

TEST_F(RenderingSceneTest, BadCameraIsSkippedWithOneLogLine) {
    Camera& camera = MakeCamera();
    // Equal clip distances leave a view of zero depth, from which no usable projection can be
    // built because its terms divide by far minus near.
    camera.farClipPlane = camera.nearClipPlane;
    MakeMeshObject("quad", QuadMesh(Rect(-4, -4, 8, 8)), ColorMaterial(kRed));
    Step(3);
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlack));
    // The count covers the whole log, so the three frames together report a single error. The
    // screen can still be read and is black.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Camera' cannot be drawn"));
}

TEST_F(RenderingSceneTest, ThreadCountDoesNotChangeTheBytes) {
    // The roll of 7 degrees gives the sprites slanted edges, so coverage is not simply a matter of
    // whole rows and columns.
    MakeCamera().GetTransform().SetEulerAngles({0, 0, 7});
    for (int i = 0; i < 20; ++i) {
        // Colours at alpha 0.4 make the result depend on drawing order where sprites overlap.
        // Those for i = 2 and i = 3, 7 and 8 wide, lie only 3 apart in x and 7 in y. Depths repeat
        // every five sprites, so equal distances occur too and their order must not vary between
        // runs.
        MakeSprite("s", 5.0f + static_cast<float>(i % 4), Color(0.1f * static_cast<float>(i % 10), 0.5f, 1.0f, 0.4f),
                   {static_cast<float>(i * 3 - 30), static_cast<float>((i * 7) % 40 - 20), static_cast<float>(i % 5)});
    }
    engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(1));
    Step();
    // Taken as a copy, because the backend that produced this screen is replaced on the next line.
    const std::vector<uint8_t> single = Screen().Pixels();
    engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(4));
    Step();
    EXPECT_EQ(Screen().Pixels(), single);
}

}  // namespace
}  // namespace platform
