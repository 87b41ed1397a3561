/*
 * Checks which log lines an analytics event produces, depending on its mask, its parameters and
 * the presence of a manager. An event is not handed a manager but reaches the current instance by
 * itself, so tests that expect output call MakeManager first. Constructing an event already logs a
 * start line; TakeInfoLines returns and forgets what was logged, which lets a test drop that line
 * before it calls Log. Warnings and errors are looked up in the engine's log instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/AnalyticsTest.h"
#include "gamesframework/analytics/NativeAnalyticsEvent.h"

namespace gamesframework::testing::analytics {
namespace {

using ::testing::ElementsAre;

using AnalyticsEventTest = AnalyticsTest;

// The in-house bit adds its own two lines ahead of the manager's. The second bit in the mask adds
// nothing, and the manager still writes a single entry with one row per parameter.
TEST_F(AnalyticsEventTest, InHouseMaskLogsTheInHouseLinesThenOneManagerLineWithTheParametersInOrder) {
    MakeManager(logger);
    SessionEvent event(logger, AnalyticsManager::TYPE_VIMO | AnalyticsManager::TYPE_FACEBOOK);
    event.Set("a", "0");
    event.Set("b", "2");
    event.Set("a", "1");  // keeps its first place
    event.Log();
    EXPECT_THAT(TakeInfoLines(), ElementsAre("[AnalyticsEvent]: new SessionEvent event started", "[VimoLoggerEditor] Event: SessionEvent",
                                             "[VimoLoggerEditor] Parameters:\n{\"a\":\"1\",\"b\":\"2\"}",
                                             kManagerTag + " Event: SessionEvent\n" + kManagerTag + " Parameter[a] = 1\n" + kManagerTag +
                                                 " Parameter[b] = 2"));
}

// The mask does not switch the manager line off: even mask 0 gets it.
TEST_F(AnalyticsEventTest, MasksWithoutTheInHouseBitLogOnlyTheManagerLine) {
    MakeManager(logger);
    for (int mask : {0, AnalyticsManager::TYPE_FIREBASE, AnalyticsManager::TYPE_FACEBOOK, AnalyticsManager::TYPE_APSALAR,
                     AnalyticsManager::TYPE_NATIVE}) {
        SessionEvent event(logger, mask);
        event.Set("a", "1");
        TakeInfoLines();
        event.Log();
        EXPECT_THAT(TakeInfoLines(), ElementsAre(kManagerTag + " Event: SessionEvent\n" + kManagerTag + " Parameter[a] = 1"))
            << "mask " << mask;
    }
}

// The first event gives two lines, in-house then manager, and the second gives one. No empty
// parameter block is written.
TEST_F(AnalyticsEventTest, EventsWithoutParametersGoThroughTheIdOnlyLines) {
    AnalyticsManager& manager = MakeManager(logger);
    manager.LogEvent("Opened", AnalyticsManager::TYPE_VIMO);
    manager.LogEvent("Closed", AnalyticsManager::TYPE_FACEBOOK);
    EXPECT_THAT(TakeInfoLines(),
                ElementsAre("[VimoLoggerEditor] Event: Opened", kManagerTag + " Event: Opened", kManagerTag + " Event: Closed"));
}

// Creating an event needs no manager, and logging it without one is a normal case that leaves no
// warning.
TEST_F(AnalyticsEventTest, AnEventLoggedWithoutAManagerIsDroppedSilently) {
    SessionEvent event(logger, AnalyticsManager::TYPE_VIMO);
    TakeInfoLines();
    event.Log();
    EXPECT_TRUE(TakeInfoLines().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u);
}

// 0.25 + 0.25 + 0.125 s are counted, which makes 625 ms. The paused 0.25 s is left out, and so is
// the step after Finish, because Finish has already written the value.
TEST_F(AnalyticsEventTest, ThePlayTimeLeavesOutTheTimeBetweenPauseAndResume) {
    MakeManager(logger);
    SessionEvent event(logger, AnalyticsManager::TYPE_FACEBOOK);
    engine().Step(0.25f);
    engine().Step(0.25f);
    event.Pause();
    engine().Step(0.25f);
    event.Resume();
    engine().Step(0.125f);
    event.Finish();
    engine().Step(0.25f);
    EXPECT_EQ(event.Parameters().at("playMs"), "625");
}

TEST_F(AnalyticsEventTest, AManagerThatWokeWithoutItsLoggerRefusesEventsWithAnError) {
    // The object is active, so the component wakes inside AddComponent, before Construct could be
    // called.
    platform::GameObject& object = platform::GameObject::Create("Analytics");
    AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no logger was injected"));
    SessionEvent event(logger, AnalyticsManager::TYPE_VIMO);
    event.Log();
    manager.LogEvent("Opened", AnalyticsManager::TYPE_VIMO);
    // One error from waking, one from the event and one from the direct call.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3u);
    EXPECT_THAT(TakeInfoLines(), ElementsAre("[AnalyticsEvent]: new SessionEvent event started"));
}

using AnalyticsNativeEventTest = AnalyticsTest;

// The start line has two spaces where the name would stand, although Name() returns it afterwards.
// Without a parameter list the hook logger stays silent, and Finish adds no play time to the
// manager line.
TEST_F(AnalyticsNativeEventTest, WithoutParametersOnlyTheManagerLineFollowsTheNamelessStartLine) {
    MakeManager(logger);
    NativeAnalyticsEvent event(logger, "native_open", std::nullopt, 3);
    EXPECT_EQ(event.Name(), "native_open");
    EXPECT_EQ(event.Flags(), AnalyticsManager::TYPE_NATIVE);
    EXPECT_EQ(event.Revision(), 3);
    event.Finish();
    event.Log();
    EXPECT_THAT(TakeInfoLines(), ElementsAre("[AnalyticsEvent]: new  event started", kManagerTag + " Event: native_open"));
}

// The manager line leaves the parameters out; the hook logger writes them as a JSON list and ends
// with the bare count, without its tag.
TEST_F(AnalyticsNativeEventTest, WithParametersTheHookLoggerAddsThreeLinesEndingWithTheCount) {
    MakeManager(logger);
    NativeAnalyticsEvent event(
        logger, "native_level",
        std::vector<AnalyticsParameter>{{"level", "4", AnalyticsParameterType::Number}, {"won", "true", AnalyticsParameterType::Boolean}},
        1);
    TakeInfoLines();
    event.Log();
    EXPECT_THAT(TakeInfoLines(), ElementsAre(kManagerTag + " Event: native_level", kHookTag + "Event: native_level",
                                             kHookTag + "Parameters:\n"
                                                        "[{\"Name\":\"level\",\"StringValue\":\"4\",\"Type\":\"Number\"},"
                                                        "{\"Name\":\"won\",\"StringValue\":\"true\",\"Type\":\"Boolean\"}]",
                                             "2"));

    // An empty list differs from std::nullopt: the hook lines appear, with [] and a count of 0.
    NativeAnalyticsEvent empty(logger, "native_empty", std::vector<AnalyticsParameter>{}, 1);
    TakeInfoLines();
    empty.Log();  // an empty list is still a list
    EXPECT_THAT(TakeInfoLines(),
                ElementsAre(kManagerTag + " Event: native_empty", kHookTag + "Event: native_empty", kHookTag + "Parameters:\n[]", "0"));
}

// The hook lines depend on the manager too, so a parameter list alone brings out nothing.
TEST_F(AnalyticsNativeEventTest, AnEventLoggedWithoutAManagerIsDropped) {
    NativeAnalyticsEvent event(logger, "native_open", std::vector<AnalyticsParameter>{{"a", "1"}}, 1);
    TakeInfoLines();
    event.Log();
    EXPECT_TRUE(TakeInfoLines().empty());
}

}  // namespace
}  // namespace gamesframework::testing::analytics
