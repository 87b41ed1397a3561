/*
 * Checks the two components that keep UI inside the part of the screen not covered by notches or
 * rounded corners. CanvasHelper re-anchors the "SafeArea" child of its canvas and shares its
 * orientation state, sizes and change events between all helpers; SafeAreaAdapter anchors the
 * single panel it sits on. A test sets the simulated device with Hold, then calls Step so that the
 * components can notice the change. Mobile and other platforms behave differently, so the mobile
 * tests choose their platform first.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "uiframework/CanvasHelper.h"
#include "uiframework/SafeAreaAdapter.h"

namespace uiframework {
namespace {

using platform::Rect;
using platform::RectTransform;
using platform::ScreenOrientation;

class SafeAreaTest : public platform::testing::EngineTest {
protected:
    // Turns the device: screen size, orientation and safe area.
    void Hold(int width, int height, ScreenOrientation orientation, Rect safeArea) {
        platform::DeviceProfile& device = engine().Device();
        device.screenWidth = width;
        device.screenHeight = height;
        device.orientation = orientation;
        device.safeArea = safeArea;
    }
    void UsePlatform(platform::RuntimePlatform platform) { engine().Device().platform = platform; }

    // A root canvas; its "SafeArea" child stretches over the anchors with zero offsets.
    platform::GameObject& MakeCanvas(const char* name, bool withSafeArea, float scaleFactor = 1.0f) {
        platform::GameObject& root = platform::GameObject::Create(name);
        root.AddComponent<platform::Canvas>();
        root.AddComponent<platform::CanvasScaler>().scaleFactor = scaleFactor;
        if (withSafeArea) root.AddChild("SafeArea").AddRectTransform().SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<CanvasHelper>();
        return root;
    }
    // Only for canvases made with a safe area, since the result of Find is used without a check.
    static RectTransform& SafeAreaOf(platform::GameObject& canvas) {
        return *canvas.GetTransform().Find("SafeArea")->GetGameObject().GetRectTransform();
    }
    // Anchors are fractions of the screen. With a safe area from y = 48 to 2304 on a screen 2400
    // high, they run from 0.02 to 0.96.
    static void ExpectAnchoredTo(const RectTransform& rect, Rect safe, float width, float height) {
        EXPECT_EQ(rect.AnchorMin(), glm::vec2(safe.x / width, safe.y / height));
        EXPECT_EQ(rect.AnchorMax(), glm::vec2((safe.x + safe.width) / width, (safe.y + safe.height) / height));
    }
};

TEST_F(SafeAreaTest, OnAMobileDeviceARotationIsFollowedAndEveryCanvasIsReanchored) {
    UsePlatform(platform::RuntimePlatform::Android);
    const Rect portraitSafe(0.0f, 48.0f, 1080.0f, 2400.0f - 48.0f - 96.0f);
    Hold(1080, 2400, ScreenOrientation::Portrait, portraitSafe);
    platform::GameObject& first = MakeCanvas("First", true);
    // The same anchors are expected at twice the scale, as fractions of the screen do not depend
    // on canvas units.
    platform::GameObject& second = MakeCanvas("Second", true, 2.0f);
    int orientationChanges = 0;
    CanvasHelper::OnOrientationChange().AddListener([&] { ++orientationChanges; });
    Step();
    ExpectAnchoredTo(SafeAreaOf(first), portraitSafe, 1080.0f, 2400.0f);
    EXPECT_FALSE(CanvasHelper::IsLandscape());
    // The orientation the device starts in is no change, so no event is raised for it.
    EXPECT_EQ(orientationChanges, 0);

    const Rect landscapeSafe(96.0f, 48.0f, 2400.0f - 192.0f, 1080.0f - 48.0f);
    Hold(2400, 1080, ScreenOrientation::LandscapeRight, landscapeSafe);
    Step();
    EXPECT_TRUE(CanvasHelper::IsLandscape());
    // Two canvases exist, but the event is shared and comes once per rotation, not once per
    // helper.
    EXPECT_EQ(orientationChanges, 1);
    // Against this frame's screen, not the one the canvases had before the UI step.
    ExpectAnchoredTo(SafeAreaOf(first), landscapeSafe, 2400.0f, 1080.0f);
    ExpectAnchoredTo(SafeAreaOf(second), landscapeSafe, 2400.0f, 1080.0f);
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), glm::vec2(2400.0f - 192.0f, 1080.0f - 48.0f));

    Step(3);
    EXPECT_EQ(orientationChanges, 1) << "one change, one event";
    Hold(1080, 2400, ScreenOrientation::Portrait, portraitSafe);
    Step();
    EXPECT_FALSE(CanvasHelper::IsLandscape());
    EXPECT_EQ(orientationChanges, 2);
    ExpectAnchoredTo(SafeAreaOf(second), portraitSafe, 1080.0f, 2400.0f);
}

TEST_F(SafeAreaTest, DestroyingTheFirstHelperHandsThePollingToTheNext) {
    Hold(1280, 720, ScreenOrientation::LandscapeLeft, Rect(0.0f, 0.0f, 1280.0f, 720.0f));
    platform::GameObject& first = MakeCanvas("First", true);
    MakeCanvas("Second", false, 2.0f);
    int resolutionChanges = 0;
    int orientationChanges = 0;
    CanvasHelper::OnResolutionChange().AddListener([&] { ++resolutionChanges; });
    CanvasHelper::OnOrientationChange().AddListener([&] { ++orientationChanges; });
    Step();
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), glm::vec2(1280.0f, 720.0f)) << "the first helper's safe area";

    // Destroy takes effect during the next Step, so that step runs before the device is turned.
    // The change is then left for the second helper alone to notice.
    platform::Object::Destroy(&first);
    Step();
    Hold(900, 1600, ScreenOrientation::Portrait, Rect(0.0f, 0.0f, 900.0f, 1600.0f));
    Step(2);
    // The new size is noticed in the first of the two steps; the second must not report it again.
    EXPECT_EQ(resolutionChanges, 1);
    EXPECT_EQ(orientationChanges, 0) << "off mobile only the pixel size is polled";
    EXPECT_FALSE(CanvasHelper::IsLandscape());
    // The second canvas has scale 2, so 900 x 1600 pixels are 450 x 800 units.
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), glm::vec2(450.0f, 800.0f)) << "now the second helper's canvas";
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), CanvasHelper::GetCanvasSize()) << "no helper left has a safe area";

    // The orientation deliberately stays Portrait while the screen becomes wider than high. Off
    // mobile, IsLandscape must follow the pixel size and not the reported orientation.
    Hold(1600, 900, ScreenOrientation::Portrait, Rect(0.0f, 0.0f, 1600.0f, 900.0f));
    Step();
    EXPECT_EQ(resolutionChanges, 2);
    EXPECT_TRUE(CanvasHelper::IsLandscape());
}

TEST_F(SafeAreaTest, TheSharedStateLivesAsLongAsTheEngine) {
    Hold(900, 1600, ScreenOrientation::Portrait, Rect(0.0f, 0.0f, 900.0f, 1600.0f));
    MakeCanvas("Canvas", false);
    // An empty listener is enough: it makes the count nonzero, so the zero after the restart
    // proves that the list was cleared.
    CanvasHelper::OnResolutionChange().AddListener([] {});
    Hold(1600, 900, ScreenOrientation::LandscapeLeft, Rect(0.0f, 0.0f, 1600.0f, 900.0f));
    Step();
    // Without this the check after the restart could pass on a value that had been false all
    // along.
    ASSERT_TRUE(CanvasHelper::IsLandscape());

    RestartEngine();
    EXPECT_FALSE(CanvasHelper::IsLandscape());
    EXPECT_EQ(CanvasHelper::OnResolutionChange().ListenerCount(), 0u);
    // The restarted engine has no canvas yet, so the size is zero and the call logs the error
    // checked below.
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no CanvasHelper is live"));
}

class SafeAreaAdapterTest : public SafeAreaTest {
protected:
    // Builds a panel two levels below the canvas that fills its parent. The anchors are set before
    // the adapter is added, so the full stretch is the state it starts from.
    RectTransform& MakePanel() {
        platform::GameObject& canvas = platform::GameObject::Create("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::GameObject& panel = canvas.AddChild("Holder").AddChild("Panel");
        RectTransform& rect = panel.AddRectTransform();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        panel.AddComponent<SafeAreaAdapter>();
        return rect;
    }
};

// Both safe areas are smaller than the screen, so an adapter that did act here would move the
// anchors away from 0 and 1.
TEST_F(SafeAreaAdapterTest, OffMobileTheAnchorsNeverMove) {
    Hold(2400, 1080, ScreenOrientation::LandscapeLeft, Rect(96.0f, 48.0f, 2304.0f, 1032.0f));
    RectTransform& rect = MakePanel();
    Step();
    Hold(1080, 2400, ScreenOrientation::Portrait, Rect(0.0f, 96.0f, 1080.0f, 2256.0f));
    Step(2);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 1.0f));
}

TEST_F(SafeAreaAdapterTest, OnMobileItAnchorsToTheSafeAreaAndFollowsChanges) {
    UsePlatform(platform::RuntimePlatform::IPhonePlayer);
    const Rect landscapeSafe(96.0f, 48.0f, 2304.0f, 1032.0f);
    Hold(2400, 1080, ScreenOrientation::LandscapeLeft, landscapeSafe);
    RectTransform& rect = MakePanel();
    // Taken before the first step, while the panel still fills its parent, to show that later only
    // the anchors change.
    const glm::vec2 offsetMin = rect.OffsetMin();
    Step();
    ExpectAnchoredTo(rect, landscapeSafe, 2400.0f, 1080.0f);
    EXPECT_EQ(rect.OffsetMin(), offsetMin) << "offsets are left as they are";

    const Rect portraitSafe(0.0f, 96.0f, 1080.0f, 2256.0f);
    Hold(1080, 2400, ScreenOrientation::Portrait, portraitSafe);
    Step();
    // The panel now runs from 96 / 2400 = 0.04 to 2352 / 2400 = 0.98 in height and over the full
    // width.
    ExpectAnchoredTo(rect, portraitSafe, 1080.0f, 2400.0f);
}

}  // namespace
}  // namespace uiframework
