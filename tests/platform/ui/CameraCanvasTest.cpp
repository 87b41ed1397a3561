/*
 * Exercises a canvas that lives in a camera's world space: its layout, its registration, hit
 * testing through physics and the raycaster, the mesh it is drawn with, and text placement. The
 * fixture builds a camera and one canvas, and the tests add graphics, step the engine and read the
 * results. Most expected values follow from one ratio: 1080 canvas units fill a view 10 world
 * units high, so 108 canvas units are one world unit. The camera sits off the origin, so a result
 * that ignored its position would fail.
 */
#include <vector>

#include "UiTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/CanvasMeshRenderer.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// A canvas 1080 units high in the space of an orthographic camera 10 world units high, 10 units in
// front of it, on a 1920 x 1080 screen shown at half size (960 x 540).
class CameraCanvasTest : public UiTest {
protected:
    CameraCanvasTest() {
        SetScreen(960, 540);
        GameObject& eye = GameObject::Create("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->orthographic = true;
        // With a plane distance of 10, the canvas ends up centred at (1, 2, 0).
        eye.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});

        GameObject& object = GameObject::Create("Canvas");
        // Inactive while it is put together, so that its components first become active with the
        // mode, camera and scaler already set.
        object.SetActive(false);
        object.AddRectTransform();
        canvas = &object.AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->planeDistance = 10.0f;
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920.0f, 1080.0f};
        // Matches height alone: 540 / 1080 gives a scale factor of 0.5.
        scaler.matchWidthOrHeight = 1.0f;
        object.AddComponent<GraphicRaycaster>();
        renderer = &object.AddComponent<CanvasMeshRenderer>();
        object.SetActive(true);
    }

    // A picture of `size` canvas units whose centre sits `centre` units from the canvas's centre.
    Image& Picture(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        RectTransform& rect = MakeRect(canvas->GetRectTransform(), name, size);
        rect.SetAnchoredPosition(centre);
        return rect.GetGameObject().AddComponent<Image>();
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    CanvasMeshRenderer* renderer = nullptr;
};

TEST_F(CameraCanvasTest, IsLaidOutAsAnOverlayAndStandsInFrontOfItsCameraCoveringItsView) {
    Step();
    const RectTransform& rect = canvas->GetRectTransform();
    // The size is in canvas units, the screen divided by the scale factor: 960 / 0.5 by 540 / 0.5.
    EXPECT_TRUE(Near(rect.SizeDelta(), {1920.0f, 1080.0f}));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_TRUE(Near(rect.Position(), {1.0f, 2.0f, 0.0f}));
    // A world unit is 108 canvas units: the canvas's corners are the view's.
    EXPECT_TRUE(Near(rect.LocalScale(), glm::vec3(10.0f / 1080.0f)));
    // A rectangle anchored to the canvas's top right corner; it must project to the top right of
    // the screen, which checks position, scale and camera together.
    RectTransform& corner = MakeRect(canvas->GetRectTransform(), "Corner", {10.0f, 10.0f});
    corner.SetAnchorMin({1.0f, 1.0f});
    corner.SetAnchorMax({1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Near(glm::vec2(camera->WorldToScreenPoint(corner.Position())), {960.0f, 540.0f}, 0.01f));
    EXPECT_EQ(canvas->EventCamera(), camera);

    // A canvas is listed either with the root canvases or with the camera canvases, depending on
    // whether it has a camera to draw it.
    const std::vector<Canvas*>& overlays = CanvasRegistry::RootCanvases();
    EXPECT_EQ(std::find(overlays.begin(), overlays.end(), canvas), overlays.end()) << "the overlay painter leaves it to its camera";
    EXPECT_EQ(CanvasRegistry::CameraCanvases(), std::vector<Canvas*>{canvas});

    // The mode stays ScreenSpaceCamera; losing the camera is enough. The canvas then sits at the
    // middle of the screen in pixels, (960 / 2, 540 / 2).
    canvas->worldCamera = nullptr;
    Step();
    EXPECT_TRUE(Near(rect.Position(), {480.0f, 270.0f, 0.0f})) << "without a camera it is an overlay";
    EXPECT_TRUE(CanvasRegistry::CameraCanvases().empty());
}

TEST_F(CameraCanvasTest, ItsCollidersAndGraphicsAreFoundWhereTheCameraShowsThem) {
    // In world units the pad is 2 by 2 and sits at (-5, 1) from the canvas's centre, which is (-4,
    // 3) in the world.
    Image& pad = Picture("Pad", {-540.0f, 108.0f}, {216.0f, 216.0f});
    auto& collider = pad.GetGameObject().AddComponent<BoxCollider>();
    collider.size = {216.0f, 216.0f, 1.0f};
    Step(2);
    // The pad's centre is 5 world units left of the camera's axis and 1 above it.
    const glm::vec3 screen = camera->WorldToScreenPoint({-4.0f, 3.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.collider, &collider);
    // Half of the collider's size after the canvas's scale: 216 * 10 / 1080 / 2 = 1 across, and a
    // depth of 1 canvas unit becomes 10 / 2160.
    EXPECT_TRUE(Near(collider.GetBounds().extents, {1.0f, 1.0f, 10.0f / 2160.0f}));

    PointerEventData pointer;
    pointer.position = glm::vec2(screen);
    std::vector<RaycastResult> results;
    canvas->GetComponent<GraphicRaycaster>()->Raycast(pointer, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject.Get(), &pad.GetGameObject());
    EXPECT_TRUE(Near(results[0].worldPosition, {-4.0f, 3.0f, 0.0f}));
    // The pad spans x from -5 to -3 in the world, so -2.5 is just past its right edge.
    pointer.position = glm::vec2(camera->WorldToScreenPoint({-2.5f, 3.0f, 0.0f}));
    // Emptied first, so that the earlier hit cannot be mistaken for a new one.
    results.clear();
    canvas->GetComponent<GraphicRaycaster>()->Raycast(pointer, results);
    EXPECT_TRUE(results.empty());
}

TEST_F(CameraCanvasTest, ItsRendererDrawsEachGraphicAsASubMeshInDrawOrder) {
    Picture("Back", {0.0f, 0.0f}, {200.0f, 100.0f}).color = {1.0f, 0.0f, 0.0f, 1.0f};
    Picture("Front", {50.0f, 0.0f}, {100.0f, 100.0f}).color = {0.0f, 0.0f, 1.0f, 0.5f};
    // An inactive graphic must add neither a submesh nor vertices, which the counts of 2 and 8
    // below confirm.
    Picture("Hidden", {0.0f, 0.0f}, {10.0f, 10.0f}).GetGameObject().SetActive(false);
    Step();
    const Mesh* mesh = renderer->DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials[0]->GetShader()->Name(), "UI/Default");
    ASSERT_EQ(mesh->VertexCount(), 8u);
    // In the canvas's own units: the back picture spans -100..100, the front one 0..100.
    EXPECT_TRUE(Near(glm::vec2(mesh->Vertices()[0]), {-100.0f, -50.0f}));
    // Four vertices per picture, in draw order, so 4 to 7 belong to the front one. Index 6 is its
    // top right corner: 50 + 100 / 2 = 100 across and 50 up.
    EXPECT_TRUE(Near(glm::vec2(mesh->Vertices()[6]), {100.0f, 50.0f}));
    EXPECT_EQ(mesh->Colors32()[0], (Color32{255, 0, 0, 255}));
    // An alpha of 0.5 is 127.5 of 255 and is rounded up to 128.
    EXPECT_EQ(mesh->Colors32()[4], (Color32{0, 0, 255, 128}));
}

TEST_F(CameraCanvasTest, TextStaysInItsRectangleWithoutSnappingToWholeWorldUnits) {
    // This fixture is not derived from TextTest, so the default font has to be set here, before
    // the text is made.
    engine().Fonts().SetDefaultFont(TextFont());
    // Half a world unit off the grid of whole units on both axes.
    RectTransform& rect = MakeRect(canvas->GetRectTransform(), "Label", {400.0f, 200.0f});
    // 54 canvas units are 54 / 108 = 0.5 world units.
    rect.SetAnchoredPosition({54.0f, 54.0f});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.text = "H";
    text.fontSize = 100;
    text.alignment = TextAnchor::MiddleCenter;
    Step();
    std::vector<UIVertex> vertices;
    text.PopulateMesh(vertices);
    // One letter gives one quad; the loop below finds its bounding box without relying on the
    // order of the corners.
    ASSERT_EQ(vertices.size(), 4u);
    glm::vec2 low(vertices[0].position), high(vertices[0].position);
    for (const UIVertex& vertex : vertices) {
        low = glm::min(low, glm::vec2(vertex.position));
        high = glm::max(high, glm::vec2(vertex.position));
    }
    // The letter's box need not be centred exactly within its line, hence the 15 units of
    // tolerance. Snapping to a whole world unit would move it by 54 units and fail.
    EXPECT_TRUE(Near((low + high) * 0.5f, {0.0f, 0.0f}, 15.0f));
}

}  // namespace
}  // namespace platform::testing
