/*
 * Checks how row and column layout groups share out their room, and how the size and aspect ratio
 * fitters resize a rectangle. The row tests force a rebuild after changing settings, while the
 * column and aspect ratio tests step a frame, which also covers how a change marks the layout.
 * Expected positions are traced from padding, spacing and the sizes the children ask for.
 */
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// Left and top edges of a child, measured from its parent's top-left (y down).
glm::vec2 TopLeftOf(const RectTransform& child) { return {child.OffsetMin().x, -child.OffsetMax().y}; }

// A 400 x 100 row, pivot at its top-left, padding 10, spacing 5, three children whose layout
// elements ask for min width 20, preferred widths 50, 100 and 70 and preferred height 40.
class UiLayoutGroupTest : public UiTest {
protected:
    // The rectangle is taken from the row member, which therefore has to be declared before it.
    UiLayoutGroupTest() : row(GameObject::Create("row").AddComponent<HorizontalLayoutGroup>()), rect(row.GetRectTransform()) {
        rect.SetSizeDelta({400, 100});
        rect.SetPivot({0, 1});
        row.SetPadding(RectOffset{10, 10, 10, 10});
        row.SetSpacing(5);
        const float widths[] = {50, 100, 70};
        for (float width : widths) {
            // The vector grows inside the loop, so the children start 30, 40 and 50 wide. These
            // sizes differ from the preferred ones, which shows whether the group or the child
            // decides.
            RectTransform& child = MakeRect(rect, "child", {30 + children.size() * 10.0f, 20});
            auto& element = child.GetGameObject().AddComponent<LayoutElement>();
            element.SetMinWidth(20);
            element.SetPreferredWidth(width);
            element.SetPreferredHeight(40);
            children.push_back(&child);
        }
    }

    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); }

    HorizontalLayoutGroup& row;
    RectTransform& rect;
    std::vector<RectTransform*> children;
};

// No child sets a flexible width, so forced expansion gives them equal shares: 150 / 3 = 50 on top
// of each preferred width. The second child starts at 10 + 100 + 5 = 115. With forced height off,
// the children stay at their preferred 40 instead of filling the 80 inside the padding.
TEST_F(UiLayoutGroupTest, ControlledChildrenShareTheSpareRoomByFlexibleSize) {
    row.SetChildForceExpandHeight(false);
    Rebuild();
    // Preferred 220 + spacing 10 + padding 20 = 250 of 400: 150 shared by three forced flexibles.
    const float widths[] = {100, 150, 120};
    const float lefts[] = {10, 115, 270};
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(Near(children[i]->Size(), {widths[i], 40})) << i;
        EXPECT_TRUE(Near(TopLeftOf(*children[i]), {lefts[i], 10})) << i;
    }
    EXPECT_FLOAT_EQ(row.PreferredWidth(), 250);
    // The minimum adds spacing and padding as well: 3 * 20 + 10 + 20 = 90.
    EXPECT_FLOAT_EQ(row.MinWidth(), 90);
    EXPECT_FLOAT_EQ(row.PreferredHeight(), 60);

    // Each child moves the same fraction from its minimum to its preferred width: (200 - 90) /
    // (250 - 90) = 0.6875. The first becomes 20 + 30 * 0.6875 = 40.625 wide, and the three
    // together fill the row exactly.
    rect.SetSizeDelta({200, 100});  // between min (90) and preferred (250): 11/16 of the way up
    Rebuild();
    EXPECT_FLOAT_EQ(children[0]->Size().x, 20 + 30 * 0.6875f);
    EXPECT_FLOAT_EQ(children[1]->Size().x, 20 + 80 * 0.6875f);
    EXPECT_FLOAT_EQ(TopLeftOf(*children[2]).x, 10 + children[0]->Size().x + children[1]->Size().x + 10);
}

// Without control the layout elements' preferred sizes play no part; the children's own sizes are
// used. The block starts at 10 + (380 - 130) / 2 = 135, and each child is centred in height at 10
// + (80 - 20) / 2 = 40.
TEST_F(UiLayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndFollowTheAlignment) {
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    Rebuild();
    // Widths 30, 40, 50 and spacing 10 make 130, centred in 380 from x 10.
    const float lefts[] = {135, 170, 215};
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(Near(children[i]->Size(), {30 + i * 10.0f, 20})) << i;
        EXPECT_TRUE(Near(TopLeftOf(*children[i]), {lefts[i], 40})) << i;
    }

    row.SetChildForceExpandWidth(true);  // the room is shared out, each child centred in its share
    row.SetChildAlignment(TextAnchor::UpperLeft);
    Rebuild();
    EXPECT_TRUE(Near(TopLeftOf(*children[0]), {10, 10}));
    // The spare 250 is split in three, so the first child's share is 30 + 83.33 wide. With the
    // upper-left alignment it stands at the left of that share, and the second starts at about
    // 128.33.
    EXPECT_TRUE(Near(TopLeftOf(*children[1]), {10 + (30 + 250 / 3.0f) + 5, 10}));
}

TEST_F(UiLayoutGroupTest, VerticalGroupWithAFitterSizesItselfToItsTexts) {
    // The texts are given no font, so the default must be in place before the layout measures
    // them.
    engine().Fonts().SetDefaultFont(TextFont());
    const ReferenceFace comicNeue(kComicNeueBold, 20);
    const float line = comicNeue.LineHeight();
    GameObject& object = GameObject::Create("column");
    auto& column = object.AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetSpacing(10);
    auto& fitter = object.AddComponent<ContentSizeFitter>();
    // Only the height is fitted: the width of 200 stays, while the 500 set below is replaced by
    // the sum of the children.
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& columnRect = *object.GetRectTransform();
    columnRect.SetSizeDelta({200, 500});
    columnRect.SetPivot({0, 1});
    Text& title = MakeRect(columnRect, "title").GetGameObject().AddComponent<Text>();
    title.fontSize = 20;
    title.SetText("abcd");
    RectTransform& spacer = MakeRect(columnRect, "spacer");
    spacer.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
    // An inactive child adds neither height nor spacing, so a single gap of 10 is expected between
    // the title and the spacer.
    MakeRect(columnRect, "hidden").GetGameObject().SetActive(false);

    // One step has to settle everything: the text's measured size, the column's fitted height and
    // the children's places inside it.
    Step();
    EXPECT_TRUE(Near(columnRect.Size(), {200, line + 10 + 50}));
    EXPECT_TRUE(Near(title.GetRectTransform().Size(), {comicNeue.ShapedAdvance("abcd"), line}));
    EXPECT_TRUE(Near(TopLeftOf(title.GetRectTransform()), {0, 0}));
    EXPECT_TRUE(Near(TopLeftOf(spacer), {0, line + 10}));

    // Changing the text marks the layout above it, so the column grows and the spacer moves down
    // by one line without a forced rebuild.
    title.SetText("abcd\nefgh");  // a second line: the text's preferred height doubles
    Step();
    EXPECT_TRUE(Near(columnRect.Size(), {200, 2 * line + 10 + 50}));
    EXPECT_TRUE(Near(TopLeftOf(spacer), {0, 2 * line + 10}));
}

// A 400 x 200 parent and a 100 x 100 child with an aspect ratio fitter.
class UiAspectRatioFitterTest : public UiTest {
protected:
    UiAspectRatioFitterTest() : parent(GameObject::Create("parent").AddRectTransform()) {
        parent.SetSizeDelta({400, 200});
        RectTransform& child = MakeRect(parent, "child");
        fitter = &child.GetGameObject().AddComponent<AspectRatioFitter>();
    }
    RectTransform& parent;
    AspectRatioFitter* fitter = nullptr;
};

TEST_F(UiAspectRatioFitterTest, EachModeSizesTheRectangle) {
    using Mode = AspectRatioFitter::AspectMode;
    struct FitCase {
        Mode mode;
        float ratio;
        glm::vec2 size;
    };
    // The order matters, because the modes that follow one side start from the size left by the
    // case before: a height of 50 at ratio 1.5 gives a width of 75. The parent's own ratio is 2.
    // Fitting at ratio 4 is limited by the width, 400 / 4 = 100 high, while enveloping at ratio 4
    // keeps the height of 200 and overflows to 800 wide.
    const FitCase cases[] = {
        {Mode::None, 3, {100, 100}},
        {Mode::WidthControlsHeight, 2, {100, 50}},
        {Mode::HeightControlsWidth, 1.5f, {75, 50}},  // from the height the previous case left
        {Mode::FitInParent, 1, {200, 200}},
        {Mode::FitInParent, 4, {400, 100}},
        {Mode::EnvelopeParent, 1, {400, 400}},
        {Mode::EnvelopeParent, 4, {800, 200}},
    };
    RectTransform& rect = fitter->GetRectTransform();
    for (const FitCase& c : cases) {
        fitter->SetAspectMode(c.mode);
        fitter->SetAspectRatio(c.ratio);
        Step();
        EXPECT_TRUE(Near(rect.Size(), c.size)) << static_cast<int>(c.mode) << " " << c.ratio;
    }
    EXPECT_TRUE(Near(rect.GetRect().Center(), {0, 0}));
    EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), {0, 0}));  // centred on the parent

    // The first step fits the square to 200 x 200 in the old parent. After the resize the width is
    // the shorter side, so the result changes to 300 although no setter of the fitter was called.
    fitter->SetAspectMode(Mode::FitInParent);
    fitter->SetAspectRatio(1);
    Step();
    parent.SetSizeDelta({300, 600});  // the parent's change reaches the fitter in the next UI step
    Step();
    EXPECT_TRUE(Near(rect.Size(), {300, 300}));

    // A ratio of 0 is refused and the earlier 1 stays, so the fitter is not left with a ratio it
    // cannot divide by.
    fitter->SetAspectRatio(0);
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AspectRatioFitter.SetAspectRatio: the ratio 0.000000 for 'child' is not a positive number"));
}

}  // namespace
}  // namespace platform::testing
