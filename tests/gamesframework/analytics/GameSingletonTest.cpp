/*
 * Checks that one analytics manager is current at a time: a newer one takes over and the older is
 * destroyed, and events go to the current one or are dropped when there is none. Destroyed objects
 * vanish with the next frame, so a Step comes before those checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/AnalyticsTest.h"

namespace gamesframework::testing::analytics {
namespace {

using ::testing::ElementsAre;

using GameSingletonTest = AnalyticsTest;

TEST_F(GameSingletonTest, TheTagIsTheFullDottedNameInBrackets) {
    EXPECT_EQ(AnalyticsManager::Tag(), "[Tobolino.Games.Analytics.AnalyticsManager] ");
}

TEST_F(GameSingletonTest, ASecondManagerDestroysTheFirstAndReceivesTheEvents) {
    // A recorder of its own shows which manager wrote a line.
    platform::testing::RecordingLogger secondRecording;
    platform::Ref<AnalyticsManager> first = &MakeManager(logger, "First");
    platform::Ref<AnalyticsManager> second = &MakeManager(secondRecording.logger, "Second");
    EXPECT_EQ(AnalyticsManager::Instance(), second.Get());
    Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(AnalyticsManager::Instance(), second.Get());  // the older one's destruction left the instance alone

    // The event holds the first logger, yet its manager line must appear in the second one,
    // because the current instance does the writing.
    SessionEvent event(logger, AnalyticsManager::TYPE_FACEBOOK);
    TakeInfoLines();
    event.Log();
    EXPECT_TRUE(TakeInfoLines().empty());
    EXPECT_THAT(TakeInfoLines(secondRecording), ElementsAre(kManagerTag + " Event: SessionEvent"));
}

TEST_F(GameSingletonTest, ADestroyedInstanceIsClearedAndLaterEventsAreDropped) {
    AnalyticsManager& manager = MakeManager(logger);
    platform::Object::Destroy(&manager.GetGameObject());
    Step();
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);

    SessionEvent event(logger, AnalyticsManager::TYPE_VIMO);
    TakeInfoLines();
    event.Log();
    EXPECT_TRUE(TakeInfoLines().empty());
}

}  // namespace
}  // namespace gamesframework::testing::analytics
