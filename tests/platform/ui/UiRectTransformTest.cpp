/*
 * Checks the arithmetic that ties a rectangle's anchors, pivot, anchored position and size delta
 * to its size, offsets and local position. The tests set some of these values and read the others
 * back at once, with no frame stepped, so a change has to reach the dependent values and the
 * children immediately. They also cover moving between parents, replacing a plain transform with a
 * rectangular one, and refusing values that are not finite.
 */
#include <cmath>

#include "UiTestSupport.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace platform::testing {
namespace {

// A 400 x 300 parent rectangle centred on its pivot: local x -200..200, y -150..150.
class UiRectTransformTest : public UiTest {
protected:
    UiRectTransformTest() : parent(GameObject::Create("parent").AddRectTransform()) { parent.SetSizeDelta({400, 300}); }
    RectTransform& parent;
};

// The first five vectors are set, the last four are expected. Offsets are measured from the
// anchors, the local position from the parent's pivot.
struct RectCase {
    const char* label;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 size, offsetMin, offsetMax, localPosition;
};

// Size is the anchor span plus the size delta: stretched over 400 x 300 with a delta of (-20, -40)
// it is 380 x 260. The anchored position starts from the point between the anchors that the pivot
// selects, so in the last case a pivot x of 0 measures from the left anchor, at local x -100. The
// lower offset is the anchored position minus pivot times size delta, as in 10 - 0.5 * 100 = -40.
TEST_F(UiRectTransformTest, AnchorsPivotOffsetsAndSizeFollowTheRelations) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {-40, -5}, {60, 45}, {10, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {80, 40}, {80, 40}, {5, 5}, {85, 45}, {-195, -145}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {50, 50}, {-60, -60}, {-10, -10}, {190, 140}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 260}, {10, 20}, {-10, -20}, {0, 0}},
        {"stretched along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-10, 30}, {390, 30}, {5, -35}, {-5, -5}, {0, 145}},
        {"left pivot, half width", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 10}, {200, 10}, {0, -5}, {0, 5}, {-100, 0}},
    };
    for (const RectCase& c : cases) {
        RectTransform& rect = MakeRect(parent, c.label);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_TRUE(Near(rect.Size(), c.size)) << c.label;
        EXPECT_TRUE(Near(rect.OffsetMin(), c.offsetMin)) << c.label;
        EXPECT_TRUE(Near(rect.OffsetMax(), c.offsetMax)) << c.label;
        EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), c.localPosition)) << c.label;
        // The rectangle is expressed around its own pivot, so its minimum depends on pivot and
        // size but not on where it is placed.
        const Rect r = rect.GetRect();
        EXPECT_TRUE(Near(r.Min(), -c.pivot * c.size)) << c.label;
        EXPECT_TRUE(Near(r.Size(), c.size)) << c.label;
    }
}

TEST_F(UiRectTransformTest, ResizingOrMovingTheParentMovesAndResizesTheChildren) {
    RectTransform& corner = MakeRect(parent, "corner", {50, 50});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    // The size passed here is a size delta. Once the anchors are spread, it means 20 narrower and
    // 40 lower than the parent.
    RectTransform& stretched = MakeRect(parent, "stretched", {-20, -40});
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    RectTransform& nested = MakeRect(stretched, "nested", {0, 0});
    nested.SetAnchorMin({0, 0});
    nested.SetAnchorMax({0.5f, 1});

    // The corner child follows the anchor at (300, 150) to (290, 140). The nested rectangle checks
    // a second level: half of 580 is 290 wide, and its centre lies 145 left of the middle.
    parent.SetSizeDelta({600, 300});
    EXPECT_TRUE(Near(glm::vec2(corner.LocalPosition()), {290, 140}));
    EXPECT_TRUE(Near(stretched.Size(), {580, 260}));
    EXPECT_TRUE(Near(nested.Size(), {290, 260}));
    EXPECT_TRUE(Near(glm::vec2(nested.LocalPosition()), {-145, 0}));

    // Moving the pivot shifts the origin that the children's local positions are measured from, so
    // the top-right anchor is now at (600, 300).
    parent.SetPivot({0, 0});  // the parent's rectangle is now x 0..600, y 0..300 locally
    EXPECT_TRUE(Near(glm::vec2(corner.LocalPosition()), {590, 290}));
    parent.SetAnchoredPosition({1000, 0});
    EXPECT_TRUE(Near(corner.Position(), {1590, 290, 0}));
    // Corner 0 is the bottom-left and corner 2 the top-right, which coincides with this child's
    // pivot.
    EXPECT_TRUE(Near(corner.WorldCorners()[0], {1540, 240, 0}));
    EXPECT_TRUE(Near(corner.WorldCorners()[2], {1590, 290, 0}));
}

TEST_F(UiRectTransformTest, OffsetsSizeAndEdgeSettersKeepWhatTheyPromise) {
    // A list row as a recycling list places it: stretched across the top, 90 high, the third row.
    RectTransform& row = MakeRect(parent, "row");
    row.SetAnchorMin({0, 1});
    row.SetAnchorMax({1, 1});
    // Offsets from the top edge are negative downwards: with a pitch of 100, the third row starts
    // at -200 and ends at -290. Setting the lower offset must leave the upper one alone, or the
    // row would not end up 90 high.
    row.SetOffsetMax({0, -2 * 100.0f});
    row.SetOffsetMin({0, -(2 * 100.0f + 90)});
    EXPECT_TRUE(Near(row.Size(), {400, 90}));
    EXPECT_TRUE(Near(row.OffsetMax(), {0, -200}));
    EXPECT_TRUE(Near(row.WorldCorners()[1], {-200, 150 - 200, 0}));  // top-left corner

    RectTransform& stretched = MakeRect(parent, "stretched", {0, 0});
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    // The anchors stay stretched, so the size delta has to make up the difference: 100 - 400 =
    // -300. The other axis keeps its 300.
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_TRUE(Near(stretched.Size(), {100, 300}));
    EXPECT_FLOAT_EQ(stretched.SizeDelta().x, -300);

    RectTransform& edged = MakeRect(parent, "edged");
    // The edge setter also moves the anchors on its axis to that edge, which is why the offsets
    // read as plain insets: 10 below the top and 50 high gives -10 and -60. The second call works
    // on the other axis and leaves the first one's result in place.
    edged.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    edged.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 30);
    EXPECT_TRUE(Near(edged.Size(), {30, 50}));
    EXPECT_TRUE(Near(edged.OffsetMin(), {20, -60}));
    EXPECT_TRUE(Near(edged.OffsetMax(), {50, -10}));
    // Switching to the opposite edge re-anchors the horizontal axis, so the upper offset is now
    // measured from the right, while the vertical -10 is unchanged.
    edged.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 30);
    EXPECT_TRUE(Near(edged.OffsetMax(), {-5, -10}));
}

TEST_F(UiRectTransformTest, LocalPositionAndReparentingKeepTheAnchoredPositionInStep) {
    RectTransform& rect = MakeRect(parent, "rect");
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    // The anchor is the parent's bottom-left corner at (-200, -150), so the anchored position
    // becomes (50, 50). Depth has no anchored counterpart and is kept as given.
    rect.SetLocalPosition({-150, -100, 3});
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {50, 50}));
    EXPECT_FLOAT_EQ(rect.LocalPosition().z, 3);

    RectTransform& other = GameObject::Create("other").AddRectTransform();
    other.SetSizeDelta({200, 200});
    other.SetAnchoredPosition({500, 0});
    const glm::vec3 world = rect.Position();
    // Keeping the world position changes the local one: (-150, -100) becomes (-650, -100) under
    // the new parent. Measured from that parent's corner at (-100, -100), the anchored position is
    // (-550, 0).
    rect.SetParent(&other, true);
    EXPECT_TRUE(Near(rect.Position(), world));
    EXPECT_TRUE(Near(rect.AnchoredPosition(), glm::vec2(world) - glm::vec2(500, 0) - glm::vec2(-100, -100)));

    // The local (-650, -100) is now read against the first parent, whose corner at (-200, -150)
    // gives an anchored position of (-450, 50). The world position is free to change.
    rect.SetParent(&parent, false);  // local values kept, the anchored position follows them
    EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), glm::vec2(world) - glm::vec2(500, 0)));
    EXPECT_TRUE(Near(rect.AnchoredPosition(), glm::vec2(rect.LocalPosition()) - glm::vec2(-200, -150)));
}

TEST_F(UiRectTransformTest, AddingARectTransformKeepsTheObjectItsChildrenAndPose) {
    GameObject& object = GameObject::Create("plain");
    object.GetTransform().SetLocalPosition({5, 6, 7});
    object.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& plainChild = object.AddChild("plainChild");
    plainChild.GetTransform().SetLocalPosition({1, 0, 0});
    RectTransform& rectChild = object.AddChild("rectChild").AddRectTransform();
    rectChild.SetAnchorMin({0, 0});
    rectChild.SetAnchorMax({1, 1});
    rectChild.SetSizeDelta({-10, -10});
    EXPECT_TRUE(Near(rectChild.Size(), {-10, -10}));  // a plain parent has no size
    // Both references are taken before the swap, so they can tell what survives: the object does,
    // its old transform does not. A pointer or reference to the old transform must not be used
    // after the swap.
    const Ref<Transform> oldTransform(&object.GetTransform());
    const Ref<GameObject> identity(&object);
    EXPECT_EQ(object.GetRectTransform(), nullptr);

    RectTransform& rect = object.AddRectTransform();
    EXPECT_EQ(&rect, object.GetRectTransform());
    // A second call returns the existing transform instead of replacing it again.
    EXPECT_EQ(&object.AddRectTransform(), &rect);
    EXPECT_EQ(identity.Get(), &object);
    EXPECT_EQ(oldTransform.Get(), nullptr);
    EXPECT_TRUE(Near(rect.LocalPosition(), {5, 6, 7}));
    ASSERT_EQ(rect.ChildCount(), 2u);
    EXPECT_EQ(&rect.GetChild(0).GetGameObject(), &plainChild);
    // The child's local x of 1 is scaled by 2 and added to 5, so 7 shows that pose, scale and
    // parent link were all carried over.
    EXPECT_TRUE(Near(plainChild.GetTransform().Position(), {7, 6, 7}));
    EXPECT_TRUE(Near(rectChild.Size(), {90, 90}));  // now inside the parent's 100 x 100

    const Ref<RectTransform> rectRef(&rect);
    // The object takes its new transform with it, and the reference reads null straight away
    // rather than at the end of a frame.
    Object::DestroyImmediate(&object);
    EXPECT_EQ(rectRef.Get(), nullptr);

    GameObject& imageObject = GameObject::Create("image");
    // Adding an image to a plain object gives it a rectangular transform without a separate call.
    imageObject.AddComponent<Image>();
    EXPECT_NE(imageObject.GetRectTransform(), nullptr);
}

TEST_F(UiRectTransformTest, NonFiniteValuesAreRefusedWithALogLine) {
    RectTransform& rect = MakeRect(parent, "rect", {40, 40});
    // One bad component refuses the whole value: the finite 1 is not applied to the height either.
    rect.SetSizeDelta({NAN, 1});
    rect.SetAnchoredPosition({INFINITY, 0});
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, NAN);
    EXPECT_TRUE(Near(rect.Size(), {40, 40}));
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {0, 0}));
    // Each of the three refused calls logs one error, so none is dropped silently or reported
    // twice.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RectTransform.SetSizeDelta: the value for 'rect' is not a finite number"));
}

}  // namespace
}  // namespace platform::testing
