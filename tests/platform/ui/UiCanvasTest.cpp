/*
 * Tests the canvas layer: how a screen size becomes a scale factor, how a root canvas and its
 * rectangles follow the screen, and how pixels map back into local rectangle coordinates. Further
 * tests cover the two orderings that drawing and input depend on, root canvases by sorting order
 * and graphics by hierarchy, and the conditions under which a graphic accepts a raycast. Expected
 * values are worked out by hand from simple sizes. Screen changes take effect through Step,
 * whereas the ordering tests read the lists directly after each change.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "UiTestSupport.h"
#include "platform/math/Rotation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

using UiCanvasTest = UiTest;

// One row of the scale factor table: the scaler settings, the screen in pixels with its dpi, and
// the factor they must give. The label is printed when the row fails.
struct ScalerCase {
    const char* label;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    CanvasScaler::Unit unit;
    glm::vec2 screen;
    float dpi;
    float expected;
};

// Calls ScaleFactorFor with explicit sizes and densities, so the table needs neither a canvas nor
// a real screen of each shape.
TEST_F(UiCanvasTest, ScalerFactorForScreensAndMatchValues) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    using Unit = CanvasScaler::Unit;
    // The reference resolution stays at its default, 800 x 600 by these numbers: 1920 / 800 = 2.4
    // on width and 1080 / 600 = 1.8 on height. Halfway, the blend averages logarithms, giving
    // sqrt(2.4 * 1.8), about 2.08, instead of the plain mean 2.1. Expand takes the smaller ratio
    // and Shrink the larger. Physical sizes divide the dpi by units per inch: 144 / 72 points = 2
    // and 254 / 2.54 cm = 100; a dpi of 0 falls back to 96.
    const ScalerCase cases[] = {
        {"reference doubled", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, Unit::Points, {1600, 1200}, 96, 2.0f},
        {"16:9 on width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, Unit::Points, {1920, 1080}, 96, 2.4f},
        {"16:9 on height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, Unit::Points, {1920, 1080}, 96, 1.8f},
        {"16:9 halfway (log blend)",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         Unit::Points,
         {1920, 1080},
         96,
         std::sqrt(2.4f * 1.8f)},
        {"match above 1 is clamped", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 3, Unit::Points, {1920, 1080}, 96, 1.8f},
        {"portrait on width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, Unit::Points, {1080, 1920}, 96, 1.35f},
        {"portrait on height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, Unit::Points, {1080, 1920}, 96, 3.2f},
        {"expand", Mode::ScaleWithScreenSize, Match::Expand, 0, Unit::Points, {1920, 1080}, 96, 1.8f},
        {"shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0, Unit::Points, {1920, 1080}, 96, 2.4f},
        {"physical points", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, Unit::Points, {100, 100}, 144, 2.0f},
        {"physical inches, no dpi", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, Unit::Inches, {100, 100}, 0, 96.0f},
        {"physical centimetres", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, Unit::Centimeters, {100, 100}, 254, 100.0f},
    };
    CanvasScaler& scaler = GameObject::Create("scaler").AddComponent<CanvasScaler>();
    // One scaler serves every row. Each row writes all four settings, so nothing carries over from
    // the row before.
    for (const ScalerCase& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        scaler.physicalUnit = c.unit;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen, c.dpi), c.expected, 1e-4f) << c.label;
    }
    scaler.uiScaleMode = Mode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({10, 10}, 96), 1.5f);

    // A factor of 0 would collapse the canvas, so 1 is used instead. The second call checks that
    // the warning is logged once and not per query; the count also shows that the rows above
    // logged none.
    scaler.scaleFactor = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({10, 10}, 96), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({10, 10}, 96), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CanvasScaler: the settings on 'scaler' give no positive scale factor"));
}

TEST_F(UiCanvasTest, RootCanvasCoversTheScreenAndFollowsItsChanges) {
    SetScreen(1920, 1080);
    GameObject& object = GameObject::Create("Canvas");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.matchWidthOrHeight = 1;
    Canvas& canvas = object.AddComponent<Canvas>();
    RectTransform& root = canvas.GetRectTransform();
    // With anchors stretched to the parent's corners, the size is added to the parent's: -100
    // makes the panel 100 units smaller, a margin of 50 units on each side.
    RectTransform& panel = MakeRect(root, "panel", {-100, -100});
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.8f);
    EXPECT_EQ(canvas.PixelRect(), Rect(0, 0, 1920, 1080));
    // The match value 1 uses height alone: 1080 / 1.8 = 600 units high, and the width follows as
    // 1920 / 1.8, about 1066.7.
    EXPECT_TRUE(Near(root.Size(), {1920 / 1.8f, 600}));
    EXPECT_TRUE(Near(root.WorldCorners()[0], {0, 0, 0}));
    EXPECT_TRUE(Near(root.WorldCorners()[2], {1920, 1080, 0}));
    EXPECT_TRUE(Near(panel.WorldCorners()[0], {90, 90, 0}));  // 50 canvas units in, at 1.8 pixels each

    SetScreen(1080, 1920);  // rotated to portrait: applied by the frame's UI step
    Step();
    // 1920 / 600 = 3.2, so the root is 1080 / 3.2 = 337.5 units wide and the panel's 50 unit
    // margin grows to 160 pixels.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 3.2f);
    EXPECT_EQ(canvas.PixelRect(), Rect(0, 0, 1080, 1920));
    EXPECT_TRUE(Near(root.Size(), {337.5f, 600}));
    EXPECT_TRUE(Near(panel.WorldCorners()[2], {1080 - 160, 1920 - 160, 0}));

    // Without an enabled scaler the factor returns to 1, and the root's size in units equals the
    // screen in pixels.
    object.GetComponent<CanvasScaler>()->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_TRUE(Near(root.Size(), {1080, 1920}));
}

TEST_F(UiCanvasTest, ScreenPointsConvertIntoScaledAndRotatedRectangles) {
    SetScreen(1280, 720);
    GameObject& object = GameObject::Create("Canvas");
    object.AddComponent<CanvasScaler>().scaleFactor = 2;
    Canvas& canvas = object.AddComponent<Canvas>();
    RectTransform& rect = MakeRect(canvas.GetRectTransform(), "rect", {100, 50});
    // Anchors and pivot at the lower left make the position count from the screen corner. At two
    // pixels per unit the rectangle covers pixels x 40..240 and y 20..120.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({20, 10});  // bottom-left at screen pixel (40, 20)

    glm::vec2 local;
    // The offset from the pivot is (60, 20) pixels, or (30, 10) units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {100, 40}, nullptr, local));
    EXPECT_TRUE(Near(local, {30, 10}));
    // The lower and left edges belong to the rectangle, the right one does not: pixel 239.9 is in,
    // 240 is out. Neighbouring rectangles therefore do not both claim a shared edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {40, 20}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {239.9f, 119.9f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {240, 100}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {39, 20}));

    // Turning about the pivot maps local (30, 10) to (-10, 30) units, which is (-20, 60) pixels
    // from (40, 20), hence the point (20, 80).
    rect.SetLocalRotation(Euler(0, 0, 90));  // local +x now points up the screen
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {20, 80}, nullptr, local));
    EXPECT_TRUE(Near(local, {30, 10}));

    // The rectangle's plane now runs along the line of sight, so a screen point has no single
    // place on it. Both functions must report a miss, even for the pivot's own pixel.
    rect.SetLocalRotation(Euler(0, 90, 0));  // edge-on to the screen
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {40, 20}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {40, 20}));
}

// Root canvases come lowest order first, and `a` and `c`, which share order 5, keep the order they
// were made in. A canvas below another is left out and reports the outer one as its root.
TEST_F(UiCanvasTest, RootCanvasesAreListedBySortingOrder) {
    Canvas& a = MakeCanvas("a");
    a.SetSortingOrder(5);
    Canvas& b = MakeCanvas("b");
    b.SetSortingOrder(-1);
    Canvas& c = MakeCanvas("c");
    c.SetSortingOrder(5);
    Canvas& nested = a.GetGameObject().AddChild("nested").AddComponent<Canvas>();
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(&nested.RootCanvas(), &a);
    EXPECT_EQ(CanvasRegistry::RootCanvases(), (std::vector<Canvas*>{&b, &a, &c}));

    a.SetSortingOrder(10);
    EXPECT_EQ(CanvasRegistry::RootCanvases(), (std::vector<Canvas*>{&b, &c, &a}));
    // Deactivating or destroying a canvas takes it off the list without a frame in between, so
    // callers are not handed a dead pointer.
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(CanvasRegistry::RootCanvases(), (std::vector<Canvas*>{&c, &a}));
    Object::DestroyImmediate(&c.GetGameObject());
    EXPECT_EQ(CanvasRegistry::RootCanvases(), (std::vector<Canvas*>{&a}));
}

// The list walks the hierarchy depth first, siblings in order, so what comes later is drawn on
// top. A graphic with its own nested canvas still appears in the outer canvas's list, though its
// GetCanvas returns the nested one.
TEST_F(UiCanvasTest, GraphicsAreListedInDrawOrderAndFollowTheHierarchy) {
    Canvas& canvas = MakeCanvas();
    RectTransform& root = canvas.GetRectTransform();
    Image& first = MakeRect(root, "first").GetGameObject().AddComponent<Image>();
    RectTransform& panel = MakeRect(root, "panel");
    Image& inPanel = MakeRect(panel, "inPanel").GetGameObject().AddComponent<Image>();
    Text& label = MakeRect(panel, "label").GetGameObject().AddComponent<Text>();
    Image& last = MakeRect(root, "last").GetGameObject().AddComponent<Image>();
    Image& nested = MakeRect(root, "nested").GetGameObject().AddComponent<Image>();
    nested.GetGameObject().AddComponent<Canvas>();

    using List = std::vector<Graphic*>;
    EXPECT_EQ(canvas.GraphicsInDrawOrder(), (List{&first, &inPanel, &label, &last, &nested}));
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(canvas.GraphicsInDrawOrder(), (List{&inPanel, &label, &last, &nested, &first}));
    // The label is switched off twice, by its inactive parent and by itself. Reactivating the
    // panel brings back `inPanel` alone, and the disabled label still knows its canvas.
    panel.GetGameObject().SetActive(false);
    label.SetEnabled(false);
    EXPECT_EQ(canvas.GraphicsInDrawOrder(), (List{&last, &nested, &first}));
    panel.GetGameObject().SetActive(true);
    EXPECT_EQ(canvas.GraphicsInDrawOrder(), (List{&inPanel, &last, &nested, &first}));
    EXPECT_EQ(label.GetCanvas(), &canvas);
    EXPECT_EQ(nested.GetCanvas(), nested.GetGameObject().GetComponent<Canvas>());
}

// Each condition is broken on its own and restored before the next, so a miss can be traced to one
// cause. The group sits on the panel, which shows that it governs graphics further down.
TEST_F(UiCanvasTest, GraphicRaycastHonoursTargetFlagGroupsAndRectangle) {
    SetScreen(800, 600);
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas.GetRectTransform(), "panel", {200, 200});
    Image& image = MakeRect(panel, "image", {100, 100}).GetGameObject().AddComponent<Image>();
    // Centred: the image covers screen x 350..450, y 250..350.
    EXPECT_TRUE(image.Raycast({400, 300}));
    EXPECT_FALSE(image.Raycast({460, 300}));

    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_FALSE(image.Raycast({400, 300}));
    group.blocksRaycasts = true;
    image.raycastTarget = false;
    EXPECT_FALSE(image.Raycast({400, 300}));
    image.raycastTarget = true;
    image.SetEnabled(false);
    EXPECT_FALSE(image.Raycast({400, 300}));
}

}  // namespace
}  // namespace platform::testing
