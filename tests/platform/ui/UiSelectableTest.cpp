/*
 * Checks how buttons, toggles and sliders answer touches and calls from code. Each test builds its
 * controls on a canvas, injects touch phases and steps the engine, so that the event system can
 * turn them into presses, clicks, drags and selection. Buttons and toggles are followed through a
 * shared journal, in which the order of the entries counts, while the slider tests collect the
 * reported values in a list. Many checks pair a tap that must have an effect with a change of one
 * setting after which the same tap must have none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiEventsTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UiSelectableTest = UiEventsTest;

TEST_F(UiSelectableTest, AClickRunsEveryListenerOfTheButtonInOrder) {
    Image& image = MakeImage("button", {100, 100}, {200, 100});
    Button& button = image.GetGameObject().AddComponent<Button>();
    button.OnClick().AddListener([&] { journal.push_back("first"); });
    button.OnClick().AddListener([&] { journal.push_back("second"); });

    Touch(0, TouchPhase::Began, {150, 150});
    Step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &button.GetGameObject()) << "a press selects";
    EXPECT_THAT(journal, IsEmpty()) << "the click comes with the release";
    Touch(0, TouchPhase::Ended, {150, 150});
    Step();
    EXPECT_THAT(journal, ElementsAre("first", "second"));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Selected);

    // No control lies here, and a press on nothing still clears the selection.
    Tap({700, 700});
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr) << "a press elsewhere deselects";
    EXPECT_TRUE(button.Press()) << "code can still press it";
    // Press ran both listeners once more without any pointer: 2 entries from the click and 2 from
    // the call.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(UiSelectableTest, ANonInteractableButtonStillCatchesThePointerButIgnoresIt) {
    Image& back = MakeImage("back", {100, 100}, {200, 100});
    back.GetGameObject().AddComponent<PressRecorder>(journal, "back");
    // It has the same corner and size as the first image and is made after it, so it lies on top.
    // The recorder on the image behind therefore shows whether a tap got through.
    Image& front = MakeImage("front", {100, 100}, {200, 100});
    Button& button = front.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);

    button.SetInteractable(true);
    CanvasGroup& group = front.GetGameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    // Interactable gives the button's own flag, which is still true, while IsInteractable also
    // counts the group. Press and taps obey the second.
    EXPECT_TRUE(button.Interactable());
    EXPECT_FALSE(button.IsInteractable()) << "the group above decides too";
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.Press());
    EXPECT_THAT(journal, IsEmpty()) << "a non-interactable group still blocks the pointer";

    // The group's two switches are independent: interactable decides whether the button reacts,
    // blocksRaycasts whether the pointer is caught at all. Only with the second one off does the
    // tap reach the image behind.
    group.blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("back.Down", "back.Up", "back.Click"));

    group.interactable = true;
    group.blocksRaycasts = true;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    front.GetGameObject().SetActive(false);
    EXPECT_FALSE(button.Press()) << "an inactive button does nothing";
}

class UiSelectableToggleTest : public UiSelectableTest {
protected:
    Toggle& MakeToggle(const char* name, glm::vec2 corner) {
        Image& box = MakeImage(name, corner, {100, 100});
        Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
        Image& check = MakeImage(box.GetRectTransform(), "check", {25, 25}, {50, 50});
        // The mark covers 25 to 75 of the box, just where the tests tap. It is taken out of
        // pointer hits so that the box with the toggle is what a tap meets.
        check.raycastTarget = false;
        toggle.graphic = &check;
        // The name is captured as a bare pointer, so it must outlive the toggle, as the string
        // literals passed by the tests do.
        toggle.OnValueChanged().AddListener([this, name](bool on) { journal.push_back(std::string(name) + (on ? " on" : " off")); });
        return toggle;
    }
};

TEST_F(UiSelectableToggleTest, AClickFlipsItAndItsCheckMarkFollows) {
    Toggle& toggle = MakeToggle("sound", {100, 100});
    Graphic& check = *toggle.graphic;
    // A new toggle starts on, so it is first turned off. The silent setter sends no event but
    // still updates the check mark.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.Enabled());
    EXPECT_THAT(journal, IsEmpty());

    Tap({150, 150});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("sound on", "sound off"));

    toggle.SetIsOn(false);
    EXPECT_EQ(journal.size(), 2u) << "no event without a change";
    toggle.SetInteractable(false);
    Tap({150, 150});
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(UiSelectableToggleTest, AGroupKeepsOneOn) {
    ToggleGroup& group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {100, 100});
    Toggle& b = MakeToggle("b", {300, 100});
    // Both toggles start on. The one that joins last wins, so a goes off when b joins.
    a.SetGroup(&group);
    b.SetGroup(&group);
    EXPECT_FALSE(a.IsOn()) << "joining on turned the other off";
    EXPECT_TRUE(b.IsOn());
    journal.clear();

    // The toggle that gives way reports off before the tapped one reports on, and the journal
    // checks that order.
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("b off", "a on"));
    Tap({150, 150});
    EXPECT_TRUE(a.IsOn()) << "the last one on stays on";
    EXPECT_EQ(journal.size(), 2u);

    // Now a tap on the one toggle that is on may leave the group with none on.
    group.allowSwitchOff = true;
    Tap({150, 150});
    EXPECT_FALSE(group.AnyTogglesOn());
    b.SetIsOn(true);
    // The argument false keeps this silent, so the journal ends with "b on" although b is off by
    // then.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(b.IsOn());
    EXPECT_THAT(journal, ElementsAre("b off", "a on", "a off", "b on"));

    b.SetGroup(nullptr);
    b.SetIsOn(true);
    a.SetIsOn(true);
    EXPECT_TRUE(b.IsOn()) << "out of the group";
}

class UiSelectableSliderTest : public UiSelectableTest {
protected:
    // A 200 x 20 track at (100, 100) with a handle of 20 x 20 and a fill.
    UiSelectableSliderTest() {
        // The handle area is stretched over the whole track, so with the default range a pointer
        // at x stands for the value (x - 100) / 200.
        Image& track = MakeImage("slider", {100, 100}, {200, 20});
        slider = &track.GetGameObject().AddComponent<Slider>();
        RectTransform& fillArea = MakeRect(track.GetRectTransform(), "fill area");
        Stretch(fillArea);
        // With a size delta of 0 the fill's extent comes from its anchors alone, and those are
        // what the slider moves with its value.
        fill = &MakeRect(fillArea, "fill", {0, 0});
        RectTransform& handleArea = MakeRect(track.GetRectTransform(), "handle area");
        Stretch(handleArea);
        handle = &MakeRect(handleArea, "handle", {20, 20});
        handle->GetGameObject().AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->OnValueChanged().AddListener([this](float value) { values.push_back(value); });
    }
    // Puts the anchors at the parent's corners with nothing added, so the rectangle has exactly
    // its parent's size.
    static void Stretch(RectTransform& rect) {
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
    }
    void Press(glm::vec2 at) {
        Touch(0, TouchPhase::Began, at);
        Step();
    }
    void Move(glm::vec2 to) {
        Touch(0, TouchPhase::Moved, to);
        Step();
    }
    // Lifts the finger where it was last seen, so the release itself adds no movement. It reads
    // touch 0, so a Press has to come first.
    void Release() {
        Touch(0, TouchPhase::Ended, engine().GetInput().TouchAt(0).position);
        Step();
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(UiSelectableSliderTest, ValuesAreClampedRoundedAndNormalized) {
    // The value starts below 2, so the new minimum lifts it and sends the first of the events
    // listed further down.
    slider->SetMinValue(2);
    slider->SetMaxValue(10);
    EXPECT_EQ(slider->Value(), 2) << "raising the minimum moved the value";
    slider->SetValue(4);
    // (4 - 2) / (10 - 2) = 0.25: the position is measured from the minimum, and both the fill's
    // end and the handle follow it.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(handle->AnchorMin(), glm::vec2(0.25f, 0.0f));
    slider->SetValue(20);
    EXPECT_EQ(slider->Value(), 10);
    // The value is 10, whole already, so switching the rounding on sends no event.
    slider->SetWholeNumbers(true);
    slider->SetNormalizedValue(0.3f);
    EXPECT_EQ(slider->Value(), 4) << "2 + 8 x 0.3 = 4.4, rounded";
    slider->SetValueWithoutNotify(7);
    // One entry each for the raised minimum, 4, the 20 cut to 10, and the rounded 4. The silent 7
    // is missing.
    EXPECT_THAT(values, ElementsAre(2, 4, 10, 4));
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->Value(), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Slider.SetValue"));
    // Minimum and maximum are now both 2, so there is no width to divide by and the normalized
    // value has to be given as 0.
    slider->SetMaxValue(2);
    EXPECT_EQ(slider->NormalizedValue(), 0.0f) << "an empty range";
}

TEST_F(UiSelectableSliderTest, APressJumpsToThePointerAndADragFollowsItAtOnce) {
    // (150 - 100) / 200 = 0.25.
    Press({150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Move({153, 110});  // under the drag threshold: a slider drags at once
    EXPECT_FLOAT_EQ(slider->Value(), 0.265f);
    // 100 units beyond the track's right end, so the value is held at the maximum.
    Move({400, 110});
    EXPECT_EQ(slider->Value(), 1.0f);
    Release();

    slider->SetValue(0.75f);
    // At 0.75 the handle's centre is at 100 + 0.75 x 200 = 250 and it reaches from 240 to 260, so
    // the press falls on it. The distance of 5 is kept while dragging: 265 - 5 = 260, which gives
    // 0.8.
    Press({255, 112});  // on the handle, 5 right of its centre: no jump
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Move({265, 112});
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    Release();

    // The value now counts from the right end: (300 - 160) / 200 = 0.7, with the fill spanning 0.3
    // to 1. At the old value 0.8 the handle sits around 140 and ends at 150, so the press at 160
    // misses it and jumps.
    slider->SetDirection(Slider::Direction::RightToLeft);
    Press({160, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
    EXPECT_TRUE(Near(fill->AnchorMin(), {0.3f, 0.0f}));
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(1.0f, 1.0f));
    Release();

    slider->SetInteractable(false);
    // A slider that reacted would jump to (300 - 280) / 200 = 0.1.
    Press({280, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
}

}  // namespace
}  // namespace platform::testing
