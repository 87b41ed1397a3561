/*
 * Drives an orientation manager by changing the simulated device and stepping frames, then checks
 * what it keeps as current and previous, whom it notifies and what it logs. In each frame the
 * manager compares device and screen with what it last saw; the first frame counts as a change in
 * any case. Lying flat, upside down or unknown can be the current orientation but is not kept as
 * the previous one. Other tests cover the static predicates, the cleanup on destruction and
 * creation through the framework's installer.
 */
#include <vector>

#include "gamesframework/device/OrientationManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "platform/di/Container.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework {
namespace {

using platform::DeviceOrientation;
using platform::ScreenOrientation;

class DeviceOrientationTest : public platform::testing::EngineTest {
protected:
    // A manager made while the device is held in `start`.
    OrientationManager& MakeManager(DeviceOrientation start) {
        // Has to come before the component is added: the tests read the current orientation before
        // any frame has run.
        engine().Device().deviceOrientation = start;
        auto& manager = platform::GameObject::Create("OrientationManager").AddComponent<OrientationManager>();
        manager.Construct(recording.logger);
        return manager;
    }
    // Both values are written before the single step, so the manager sees device and screen turn
    // together and reports one change.
    void Hold(DeviceOrientation device, ScreenOrientation screen) {
        engine().Device().deviceOrientation = device;
        engine().Device().orientation = screen;
        Step();
    }

    platform::testing::RecordingLogger recording;
};

TEST_F(DeviceOrientationTest, IgnoredOrientationsAreNeverKeptAsPrevious) {
    OrientationManager& manager = MakeManager(DeviceOrientation::Portrait);
    EXPECT_EQ(manager.CurrentOrientation(), DeviceOrientation::Portrait);
    std::vector<DeviceOrientation> reported;
    manager.OnOrientationChange = [&](DeviceOrientation o) { reported.push_back(o); };

    Hold(DeviceOrientation::Portrait, ScreenOrientation::Portrait);  // the first frame always updates
    Hold(DeviceOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(manager.PreviousOrientation(), DeviceOrientation::Portrait);
    // The device is laid flat while the screen stays in landscape. FaceUp becomes current, and
    // LandscapeLeft moves to previous.
    Hold(DeviceOrientation::FaceUp, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(manager.PreviousOrientation(), DeviceOrientation::LandscapeLeft);
    // FaceUp is now the outgoing orientation but is not kept, so the previous one remains
    // LandscapeLeft instead of becoming FaceUp.
    Hold(DeviceOrientation::LandscapeRight, ScreenOrientation::LandscapeRight);

    EXPECT_EQ(manager.CurrentOrientation(), DeviceOrientation::LandscapeRight);
    EXPECT_EQ(manager.PreviousOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(manager.CurrentScreenOrientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(manager.PreviousScreenOrientation(), ScreenOrientation::LandscapeLeft);
    // Ignored applies only to the previous value: the listener is still told about FaceUp.
    EXPECT_EQ(reported, (std::vector<DeviceOrientation>{DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft,
                                                        DeviceOrientation::FaceUp, DeviceOrientation::LandscapeRight}));
}

TEST_F(DeviceOrientationTest, UpdatesOnlyWhenTheDeviceOrTheScreenTurns) {
    OrientationManager& manager = MakeManager(DeviceOrientation::LandscapeLeft);
    int changes = 0;
    manager.OnOrientationChange = [&](DeviceOrientation) { ++changes; };

    // The device already lies this way, yet the first frame reports a change; the identical second
    // frame adds none, which leaves the count at 1.
    Hold(DeviceOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft);
    Hold(DeviceOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(changes, 1);
    Hold(DeviceOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight);  // the screen alone
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager.PreviousScreenOrientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(DeviceOrientationTest, ChangesAreLoggedOnlyWhenSomeoneListens) {
    // No listener is attached at first, so the two frames below update the manager without writing
    // to the log.
    OrientationManager& manager = MakeManager(DeviceOrientation::LandscapeLeft);
    Hold(DeviceOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft);
    Hold(DeviceOrientation::Portrait, ScreenOrientation::Portrait);
    EXPECT_EQ(manager.CurrentOrientation(), DeviceOrientation::Portrait);  // still tracked
    EXPECT_TRUE(recording.destination->Entries().empty());

    // An empty listener is enough to turn logging on, and the two earlier changes are not logged
    // afterwards.
    manager.OnOrientationChange = [](DeviceOrientation) {};
    Hold(DeviceOrientation::LandscapeRight, ScreenOrientation::LandscapeRight);
    const auto entries = recording.destination->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, logger::Level::Info);
    EXPECT_EQ(entries[0].msg, "Device Orientation: LandscapeRight / Screen Orientation: LandscapeRight");
}

TEST_F(DeviceOrientationTest, WritingAnIgnoredPreviousOrientationKeepsTheOldOne) {
    OrientationManager& manager = MakeManager(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(manager.PreviousOrientation(), DeviceOrientation::LandscapeLeft);  // the starting value
    // A value other than the starting one is written first, so the final check can tell a kept
    // value from a reset to the start.
    manager.SetPreviousOrientation(DeviceOrientation::Portrait);
    for (DeviceOrientation ignored :
         {DeviceOrientation::Unknown, DeviceOrientation::PortraitUpsideDown, DeviceOrientation::FaceUp, DeviceOrientation::FaceDown}) {
        manager.SetPreviousOrientation(ignored);
    }
    EXPECT_EQ(manager.PreviousOrientation(), DeviceOrientation::Portrait);
}

// Needs no engine fixture, since the predicates are static and depend on their argument alone.
TEST(DeviceOrientationPredicates, ClassifyEveryOrientation) {
    struct Case {
        DeviceOrientation o;
        bool ignored, portrait, left, right, valid;
    };
    // In all seven rows valid is the opposite of ignored, and a valid orientation matches exactly
    // one of portrait, left and right. PortraitUpsideDown is ignored and does not count as
    // portrait.
    const Case cases[] = {
        {DeviceOrientation::Unknown, true, false, false, false, false},
        {DeviceOrientation::Portrait, false, true, false, false, true},
        {DeviceOrientation::PortraitUpsideDown, true, false, false, false, false},
        {DeviceOrientation::LandscapeLeft, false, false, true, false, true},
        {DeviceOrientation::LandscapeRight, false, false, false, true, true},
        {DeviceOrientation::FaceUp, true, false, false, false, false},
        {DeviceOrientation::FaceDown, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.o));
        EXPECT_EQ(OrientationManager::IsIgnoredOrientation(c.o), c.ignored);
        EXPECT_EQ(OrientationManager::IsPortrait(c.o), c.portrait);
        EXPECT_EQ(OrientationManager::IsLandscapeLeft(c.o), c.left);
        EXPECT_EQ(OrientationManager::IsLandscapeRight(c.o), c.right);
        EXPECT_EQ(OrientationManager::IsValidOrientation(c.o), c.valid);
    }
}

TEST_F(DeviceOrientationTest, DestructionClearsTheListenerAndAllowsBothLandscapes) {
    OrientationManager& manager = MakeManager(DeviceOrientation::LandscapeLeft);
    manager.OnOrientationChange = [](DeviceOrientation) {};
    engine().Device().autorotateToLandscapeLeft = false;
    engine().Device().autorotateToLandscapeRight = false;
    // Portrait is switched off as a control: the cleanup is expected to leave it alone.
    engine().Device().autorotateToPortrait = false;

    // Called directly so that the listener can be inspected while the manager still exists; after
    // real destruction the reference could no longer be used.
    manager.OnDestroy();
    EXPECT_FALSE(manager.OnOrientationChange);

    // Switched off again after the direct call, so that the true values checked below must come
    // from the actual destruction.
    engine().Device().autorotateToLandscapeLeft = false;
    engine().Device().autorotateToLandscapeRight = false;
    platform::Object::Destroy(&manager.GetGameObject());
    // Destroy takes effect with the frame, so the flags are read only after this step.
    Step();
    EXPECT_TRUE(engine().Device().autorotateToLandscapeLeft);
    EXPECT_TRUE(engine().Device().autorotateToLandscapeRight);
    EXPECT_FALSE(engine().Device().autorotateToPortrait);
}

TEST_F(DeviceOrientationTest, TheFrameworkInstallerMakesAnInjectedManagerFromItsPrefab) {
    GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
    GameFrameworkInstaller installer;
    // The names have to match those registered above, as the installer finds its prefabs by them.
    installer.locationProvider = "Location";
    installer.audioManager = "Audio";
    installer.orientationManager = "Orientation";
    platform::Container container;
    // The manager made from the prefab is injected with this logger, which the log check at the
    // end relies on.
    container.Bind<logger::TbLogger>().FromInstance(recording.logger);
    platform::Installer* installers[] = {&installer};
    container.Install(installers);

    // Set before the manager is first resolved, because its current orientation is checked before
    // a frame has run.
    engine().Device().deviceOrientation = DeviceOrientation::Portrait;
    engine().Device().orientation = ScreenOrientation::Portrait;
    OrientationManager& manager = container.Resolve<OrientationManager>();
    // Resolving twice must give the same object; with separate managers, a listener set on one
    // would miss the changes seen by the other.
    EXPECT_EQ(&manager, &container.Resolve<OrientationManager>());
    EXPECT_EQ(manager.CurrentOrientation(), DeviceOrientation::Portrait);
    // Without a listener the change would not be logged, and the log entry is what shows that the
    // bound logger reached the manager.
    manager.OnOrientationChange = [](DeviceOrientation) {};
    Step();
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info, "Device Orientation: Portrait / Screen Orientation: Portrait"));
}

}  // namespace
}  // namespace gamesframework
