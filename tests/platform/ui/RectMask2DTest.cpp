/*
 * Tests that a RectMask2D limits both the drawn area and the tappable area of the images below it.
 * The fixture builds a scaled canvas with one masked viewport; the tests place images at known
 * canvas points, turn those points into pixels with Screen and ask each image for Raycast,
 * IsClipped, IsCulled and ClipRect. Positions are in canvas units and raycasts in pixels, so a
 * mix-up of the two shows as a failure. Most checks follow a change directly, without a frame in
 * between, so mask state has to be current as soon as the hierarchy changes.
 */
#include "UiTestSupport.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

namespace platform::testing {
namespace {

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    // The four fields are compared as one vector with a tolerance of 0.001, since scaling by the
    // canvas factor and back can leave rounding errors. The failure text prints x, y, width,
    // height in that order.
    const glm::vec4 a(actual.x, actual.y, actual.width, actual.height);
    const glm::vec4 e(expected.x, expected.y, expected.width, expected.height);
    if (glm::all(glm::epsilonEqual(a, e, 1e-3f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") != (" << e.x << ", " << e.y
                                         << ", " << e.z << ", " << e.w << ")";
}

// An 800 x 600 screen and a canvas at two pixels per unit (400 x 300 units, origin at the centre),
// with a 200 x 100 masked viewport in the middle: canvas x -100..100, y -50..50; screen x 200..600,
// y 200..400.
class UiRectMask2DTest : public UiTest {
protected:
    // The scale factor is set and applied with UpdateCanvas before the viewport is made, so the
    // tests start with two pixels per unit in force and need no frame first.
    UiRectMask2DTest() {
        SetScreen(800, 600);
        canvas = &MakeCanvas();
        CanvasScaler& scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
        scaler.scaleFactor = 2.0f;
        canvas->UpdateCanvas();
        viewport = &MakeRect(canvas->GetRectTransform(), "viewport", {200, 100});
        mask = &viewport->GetGameObject().AddComponent<RectMask2D>();
    }

    // A 50 x 50 image centred at `at` in its parent's units.
    static Image& MakeCell(RectTransform& parent, const char* name, glm::vec2 at) {
        RectTransform& rect = MakeRect(parent, name, {50, 50});
        rect.SetAnchoredPosition(at);
        return rect.GetGameObject().AddComponent<Image>();
    }
    // The screen point of a canvas point.
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return glm::vec2(400, 300) + canvasPoint * 2.0f; }

    // Set once in the constructor and not deleted here: they point at components held by their
    // game objects.
    Canvas* canvas = nullptr;
    RectTransform* viewport = nullptr;
    RectMask2D* mask = nullptr;
};

TEST_F(UiRectMask2DTest, ACellOutsideTheViewportTakesNoTapsAndIsCulled) {
    // In pixels the viewport ends at x 600. The straddling cell covers x 550..650, so canvas x 90
    // (pixel 580) hits it and canvas x 110 (pixel 620) is still on the cell but past the mask.
    Image& inside = MakeCell(*viewport, "inside", {0, 0});
    Image& straddling = MakeCell(*viewport, "straddling", {100, 0});  // x 75..125
    Image& below = MakeCell(*viewport, "below", {0, -100});           // y -125..-75
    // Same place as `below` but parented to the canvas, so any difference between the two comes
    // from the mask alone.
    Image& unmasked = MakeCell(canvas->GetRectTransform(), "unmasked", {0, -100});

    EXPECT_TRUE(inside.Raycast(Screen({0, 0})));
    EXPECT_TRUE(straddling.Raycast(Screen({90, 0})));
    EXPECT_FALSE(straddling.Raycast(Screen({110, 0}))) << "on the cell, outside the mask";
    EXPECT_FALSE(below.Raycast(Screen({0, -100})));
    EXPECT_TRUE(unmasked.Raycast(Screen({0, -100})));

    // Being clipped means having a mask above, even for a cell that lies wholly inside it; being
    // culled means that nothing of the cell is left to show.
    for (const Image* image : {&inside, &straddling, &below}) {
        EXPECT_TRUE(image->IsClipped());
        EXPECT_TRUE(SameRect(image->ClipRect(), Rect(-100, -50, 200, 100))) << "canvas units, not pixels";
    }
    EXPECT_FALSE(inside.IsCulled());
    EXPECT_FALSE(straddling.IsCulled());
    EXPECT_TRUE(below.IsCulled());
    EXPECT_FALSE(unmasked.IsClipped());
    EXPECT_FALSE(unmasked.IsCulled());
    // 800 x 600 pixels at two per unit give 400 x 300 units, with the lower left corner at (-200,
    // -150).
    EXPECT_TRUE(SameRect(unmasked.ClipRect(), Rect(-200, -150, 400, 300))) << "the whole canvas";

    viewport->GetGameObject().AddComponent<Image>();  // the viewport's own picture is clipped by its mask too
    EXPECT_TRUE(viewport->GetGameObject().GetComponent<Image>()->IsClipped());

    // The cell now spans y -99..-49, so the strip from -50 to -49 is visible. The tap at y -49.5
    // is pixel 201, just above the viewport's lower edge at 200.
    below.GetRectTransform().SetAnchoredPosition({0, -74});  // scrolled one unit into view
    EXPECT_FALSE(below.IsCulled());
    EXPECT_TRUE(below.Raycast(Screen({0, -49.5f})));
    // The cell spans y -100..-50 and shares an edge but no area with the viewport, which counts as
    // culled.
    below.GetRectTransform().SetAnchoredPosition({0, -75});  // touching the edge only
    EXPECT_TRUE(below.IsCulled());
}

TEST_F(UiRectMask2DTest, NestedMasksClipToTheirIntersection) {
    RectTransform& inner = MakeRect(*viewport, "inner", {100, 200});
    inner.SetAnchoredPosition({80, 0});  // x 30..130, y -100..100
    inner.GetGameObject().AddComponent<RectMask2D>();
    Image& cell = MakeCell(inner, "cell", {0, 0});      // x 55..105
    Image& above = MakeCell(inner, "above", {0, 75});   // y 50..100: inside the inner mask only
    Image& left = MakeCell(*viewport, "left", {0, 0});  // x -25..25: inside the outer mask only

    // The overlap of x 30..130 with -100..100 is 30..100, hence width 70; in y the outer -50..50
    // lies within the inner -100..100, hence height 100.
    EXPECT_TRUE(SameRect(cell.ClipRect(), Rect(30, -50, 70, 50 * 2)));
    EXPECT_TRUE(cell.Raycast(Screen({60, 0})));
    EXPECT_FALSE(cell.Raycast(Screen({102, 0}))) << "inside the inner mask, outside the outer one";
    EXPECT_FALSE(cell.IsCulled());
    // Its lower edge at y 50 is the outer mask's upper edge, so it is culled although the inner
    // mask alone would show all of it.
    EXPECT_TRUE(above.IsCulled());
    EXPECT_FALSE(above.Raycast(Screen({0 + 80, 60})));
    EXPECT_TRUE(SameRect(left.ClipRect(), Rect(-100, -50, 200, 100))) << "a sibling sees only the outer mask";

    // The inner mask now spans x 250..350 while the outer one ends at 100. Subtracting the edges
    // would give a width of -150; an empty overlap has to come out as exactly 0.
    inner.SetAnchoredPosition({300, 0});  // apart from the outer mask: nothing is left
    EXPECT_EQ(cell.ClipRect().width, 0.0f);
    EXPECT_TRUE(cell.IsCulled());
    EXPECT_FALSE(cell.Raycast(Screen({300, 0})));
}

// Walks one cell through the ways its set of masks can change. The tapped pixel stays the same
// throughout, so each change of the raycast result is due to the masks.
TEST_F(UiRectMask2DTest, MaskStateFollowsEnablingReparentingAndDestruction) {
    Image& cell = MakeCell(*viewport, "cell", {0, -100});
    const glm::vec2 onCell = Screen({0, -100});
    ASSERT_FALSE(cell.Raycast(onCell));

    mask->SetEnabled(false);
    EXPECT_TRUE(cell.Raycast(onCell));
    EXPECT_FALSE(cell.IsClipped());
    mask->SetEnabled(true);
    EXPECT_FALSE(cell.Raycast(onCell));
    EXPECT_TRUE(cell.IsCulled());

    cell.GetTransform().SetParent(&canvas->GetRectTransform());  // world position kept
    EXPECT_TRUE(cell.Raycast(onCell));
    EXPECT_FALSE(cell.IsCulled());
    cell.GetTransform().SetParent(viewport);
    EXPECT_FALSE(cell.Raycast(onCell));

    // As large as the canvas and without a mask yet, so moving the cell under it changes nothing.
    RectTransform& holder = MakeRect(canvas->GetRectTransform(), "holder", {400, 300});
    cell.GetTransform().SetParent(&holder);
    EXPECT_TRUE(cell.Raycast(onCell));
    // The mask shrinks to x and y -5..5 around the canvas centre, while the cell stays near y
    // -100, far outside it.
    holder.GetGameObject().AddComponent<RectMask2D>().GetRectTransform().SetSizeDelta({10, 10});
    EXPECT_FALSE(cell.Raycast(onCell)) << "a mask added above takes effect at once";
    EXPECT_TRUE(SameRect(cell.ClipRect(), Rect(-5, -5, 10, 10)));

    // The result is checked after a frame, in contrast to the steps above, because Destroy does
    // not promise to remove the component at once.
    Object::Destroy(holder.GetGameObject().GetComponent<RectMask2D>());
    Step();
    EXPECT_TRUE(cell.Raycast(onCell));
    EXPECT_FALSE(cell.IsClipped());
}

TEST_F(UiRectMask2DTest, APlainObjectMovedBetweenPlainParentsTakesTheMasksOfItsNewBranch) {
    // Objects without a RectTransform, at the canvas's centre in both branches; the cell sits two
    // plain levels below the object that moves.
    GameObject& maskedHolder = viewport->GetGameObject().AddChild("masked holder");
    GameObject& openHolder = canvas->GetGameObject().AddChild("open holder");
    GameObject& mover = maskedHolder.AddChild("mover");
    // Only the cell has a RectTransform. The move of `mover` has to reach it through "inner",
    // which takes no part in layout or masking itself.
    RectTransform& rect = mover.AddChild("inner").AddChild("cell").AddRectTransform();
    rect.SetSizeDelta({50, 50});
    rect.SetAnchoredPosition({0, -100});
    Image& cell = rect.GetGameObject().AddComponent<Image>();
    const glm::vec2 onCell = Screen({0, -100});
    ASSERT_TRUE(cell.IsCulled());
    ASSERT_FALSE(cell.Raycast(onCell));

    // The second round starts from whatever the first left behind, so state that is refreshed on
    // the first move but stale on later ones is caught. The trace adds the round number to a
    // failure.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mover.GetTransform().SetParent(&openHolder.GetTransform());
        EXPECT_FALSE(cell.IsClipped());
        EXPECT_FALSE(cell.IsCulled());
        EXPECT_TRUE(SameRect(cell.ClipRect(), Rect(-200, -150, 400, 300)));
        EXPECT_TRUE(cell.Raycast(onCell));

        mover.GetTransform().SetParent(&maskedHolder.GetTransform());
        EXPECT_TRUE(cell.IsClipped());
        EXPECT_TRUE(cell.IsCulled());
        EXPECT_TRUE(SameRect(cell.ClipRect(), Rect(-100, -50, 200, 100)));
        EXPECT_FALSE(cell.Raycast(onCell));
    }
}

}  // namespace
}  // namespace platform::testing
