/*
 * Drives a scroll view with injected touches, wheel turns and direct calls, then checks where its
 * content ends up and what its listeners hear. The fixture builds one view with one content
 * rectangle that can be laid out tall or wide, and its helpers give each touch phase a frame of
 * its own. The content's anchored position is the main measure: it is 0 at the start of the
 * content, grows as a tall content moves up and falls as a wide one moves left. Reported positions
 * gather in a list, which a test clears before it counts events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "UiEventsTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// A 400 x 400 scroll view at (100, 100) on screen (its own image catches the pointer) with a
// content 1000 tall anchored to its top, or 2000 wide anchored to its left.
class UiScrollTest : public UiEventsTest {
protected:
    UiScrollTest() {
        Image& view = MakeImage("scroll view", {100, 100}, {400, 400});
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        content = &MakeRect(view.GetRectTransform(), "content");
        scroll->content = content;
        scroll->OnValueChanged().AddListener([this](glm::vec2 position) { positions.push_back(position); });
        MakeVertical();
    }
    // The anchors span the view's width, so a size delta of 0 makes the content as wide as the
    // view and nothing is hidden across. Downwards 1000 - 400 = 600 units are hidden, so the
    // anchored y runs from 0 at the top to 600 at the bottom.
    void MakeVertical() {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->horizontal = false;
        scroll->vertical = true;
    }
    // The same idea on its side: 2000 - 400 = 1600 units are hidden, so the anchored x runs from 0
    // to -1600. Both axis flags must change too, since the constructor has already chosen the
    // vertical layout.
    void MakeHorizontal() {
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({2000, 0});
        content->SetAnchoredPosition({0, 0});
        scroll->horizontal = true;
        scroll->vertical = false;
    }
    // Presses at `from`, passes the drag threshold, then moves to `to`, one frame each.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Touch(0, TouchPhase::Began, from);
        Step();
        // These 10 units only pass the threshold, and the scroll view counts from their end: a
        // drag from 400 to 480 moves the content by 70, not 80. The step is vertical whatever the
        // drag's direction, and goes down when both heights are equal. The finger stays down until
        // Release.
        Touch(0, TouchPhase::Moved, from + glm::vec2(0, from.y < to.y ? 10 : -10));
        Step();
        Touch(0, TouchPhase::Moved, to);
        Step();
    }
    void Release(glm::vec2 at) {
        Touch(0, TouchPhase::Ended, at);
        Step();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> positions;
};

TEST_F(UiScrollTest, AButtonInsideTakesATapButHandsADragToTheScrollView) {
    Image& image = MakeImage(*content, "button", {50, 850}, {200, 100});  // (150, 350) on screen
    Button& button = image.GetGameObject().AddComponent<Button>();
    image.GetGameObject().AddComponent<PressRecorder>(journal, "button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    // The middle of the button: 150 + 200 / 2 across and 350 + 100 / 2 up.
    Tap({250, 400});
    EXPECT_EQ(clicks, 1);

    journal.clear();
    Touch(0, TouchPhase::Began, {250, 400});
    Step();
    EXPECT_TRUE(button.IsPressed());
    // Ten units pass the drag threshold. The button gets its Up now, while the finger is still
    // down, so the real release later brings neither a second Up nor a click.
    Touch(0, TouchPhase::Moved, {250, 410});
    Step();
    EXPECT_THAT(journal, ElementsAre("button.Down", "button.Up")) << "the drag takes the press away";
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 0)) << "the drag counts from where it began";
    Touch(0, TouchPhase::Moved, {250, 460});
    Step();
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 50));
    Release({250, 460});
    EXPECT_EQ(clicks, 1) << "no click after a drag";
    EXPECT_THAT(journal, ElementsAre("button.Down", "button.Up"));
    EXPECT_GT(content->AnchoredPosition().y, 50.0f) << "inertia carries the content on";
    EXPECT_GT(scroll->Velocity().y, 0.0f);

    // The content has risen by more than 50, so the button now starts above 400 and this touch
    // meets the view's own image. The press alone, without a drag, zeroes the velocity.
    Touch(0, TouchPhase::Began, {250, 300});
    Step();
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0, 0)) << "a touch stops the content";
}

TEST_F(UiScrollTest, PullingBelowTheTopStretchesLikeRubberAndSpringsBack) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "at the top";
    Drag({300, 300}, {300, 190});  // 100 below where the drag began
    // The arguments are the pull past the edge and the size of the view. A pull of 100 in a view
    // of 400 moves the content by 48.35, less than half as far as the finger.
    const float pulled = ScrollRect::RubberDelta(100, 400);
    EXPECT_NEAR(pulled, 48.3516f, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().y, -pulled, 1e-3f);
    EXPECT_NEAR(content->OffsetMax().y, -pulled, 1e-3f) << "the content's top is below the view's";
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, -pulled, 1e-3f) << "held while the finger holds";
    ASSERT_FALSE(positions.empty());
    // Stretched content reports positions outside 0 to 1, so a listener must not count on that
    // range.
    EXPECT_GT(positions.back().y, 1.0f) << "overscrolled past the top";

    Release({300, 190});
    float lowest = content->AnchoredPosition().y;
    // Sixty frames make one second, long enough for the spring to settle. The limit is checked in
    // each of them, because a check at the end alone would miss an overshoot that had already come
    // back.
    for (int frame = 0; frame < 60; ++frame) {
        const float y = content->AnchoredPosition().y;
        ASSERT_LE(y, 1e-4f) << "never past the top, frame " << frame;
        lowest = std::min(lowest, y);
        if (frame == 6) {
            EXPECT_LT(y, -5.0f) << "the way back takes time";
        }
        Step();
    }
    EXPECT_LT(lowest, -pulled) << "the release's own speed carries it a little further first";
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0, 0));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);

    // The content rests at its top again, so a downward pull has no room at all once stretching is
    // off.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({300, 300}, {300, 190});
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f) << "clamped content cannot be pulled";
}

struct InertiaCase {
    float decelerationRate;
};

TEST_F(UiScrollTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    MakeHorizontal();
    for (const InertiaCase c : {InertiaCase{0.135f}, InertiaCase{0.5f}}) {
        SCOPED_TRACE(c.decelerationRate);
        content->SetAnchoredPosition({0, 0});
        Step();
        scroll->decelerationRate = c.decelerationRate;
        scroll->SetVelocity({-600, 0});
        double position = 0.0;
        double velocity = -600.0;
        // Works out the expected motion in doubles, decaying the speed first and moving at the new
        // speed afterwards. The order matters: moving first would add (600 - 424.3) / 60 = 2.9
        // units for the rate 0.5, far beyond the tolerance of 0.05.
        for (int frame = 1; frame <= 30; ++frame) {
            Step();
            velocity *= std::pow(static_cast<double>(c.decelerationRate), 1.0 / 60.0);
            position += velocity / 60.0;
        }
        // Thirty frames are half a second, hence the power 0.5: about 220 of the 600 is left for
        // the rate 0.135 and about 424 for 0.5.
        EXPECT_NEAR(scroll->Velocity().x, -600.0 * std::pow(c.decelerationRate, 0.5), 0.05);
        EXPECT_NEAR(content->AnchoredPosition().x, position, 0.05);
        scroll->StopMovement();
        const glm::vec2 stopped = content->AnchoredPosition();
        Step();
        EXPECT_EQ(content->AnchoredPosition(), stopped);
    }

    // Without inertia a velocity set from code lasts only until the next frame, which zeroes it
    // and leaves the content in place.
    scroll->inertia = false;
    scroll->SetVelocity({-600, 0});
    const glm::vec2 before = content->AnchoredPosition();
    Step();
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0, 0));
    EXPECT_EQ(content->AnchoredPosition(), before);

    scroll->inertia = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // At 0 the left edges already meet, so a velocity to the right has nowhere to take clamped
    // content.
    content->SetAnchoredPosition({0, 0});
    scroll->SetVelocity({600, 0});
    Step(10);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 1e-4f) << "clamped content stops at its edge";
}

TEST_F(UiScrollTest, NormalizedPositionReadsAndMovesTheContentBothWays) {
    // 1 is the top and 0 the bottom, so 0.25 leaves (1 - 0.25) x 600 = 450 units above the view.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 450.0f) << "a quarter of the 600 hidden units from the bottom";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "nothing hidden across";
    positions.clear();
    // The frame reports the change, which is why the list is cleared after the setter and still
    // receives one event.
    Step();
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_TRUE(Near(positions[0], {0.0f, 0.25f}));
    Step();
    EXPECT_EQ(positions.size(), 1u) << "nothing moved, no event";

    MakeHorizontal();
    scroll->SetNormalizedPosition({0.5f, 0.0f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -800.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1600.0f);
    // NaN is refused: the content keeps its place, and the warning carries the name of the setter
    // for both axes, not of the one called here.
    scroll->SetHorizontalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1600.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScrollRect.SetNormalizedPosition"));
}

// Takes drags itself and hands them on to the scroll view, as an item in a menu does.
class DragForwarder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragForwarder(ScrollRect& scroll) : scroll_(&scroll) {}
    // All three phases are passed on with the same event data, so the scroll view sees a whole
    // drag, from the point it counts from to the end that sets off its inertia.
    void OnBeginDrag(PointerEventData& data) override { scroll_->OnBeginDrag(data); }
    void OnDrag(PointerEventData& data) override { scroll_->OnDrag(data); }
    void OnEndDrag(PointerEventData& data) override { scroll_->OnEndDrag(data); }

private:
    Ref<ScrollRect> scroll_;
};

TEST_F(UiScrollTest, AChildThatTakesTheDragCanHandItOn) {
    Image& item = MakeImage(*content, "item", {50, 850}, {200, 100});
    item.GetGameObject().AddComponent<DragForwarder>(*scroll);
    Drag({250, 400}, {250, 480});
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 70));
    Release({250, 480});
    EXPECT_GT(content->AnchoredPosition().y, 70.0f);
}

TEST_F(UiScrollTest, TheMouseWheelScrolls) {
    Input& input = engine().GetInput();
    input.InjectMousePosition({300, 300});
    // Two turns within one frame add up, 20 + 10 = 30, and a negative turn raises the content.
    input.InjectMouseScroll({0, -20});
    input.InjectMouseScroll({0, -10});
    Step();
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 30)) << "the wheel turned toward the user shows what is below";
    // The turn was used up by its own frame and leaves no inertia behind, so the content stays.
    Step();
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 30));
}

}  // namespace
}  // namespace platform::testing
