/*
 * Ties member coroutines to the lifetime of the object they belong to: destroying the object ends
 * its suspended tasks, and whatever awaits them stays pending. The step counter lives outside the
 * object, so a resume after destruction would show up as a changed count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform {
namespace {

class Fader : public TaskOwner {
public:
    explicit Fader(int& steps) : steps_(steps) {}
    Task<> Fade(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            ++steps_;  // touches the object: must never run once it is gone
        }
    }

private:
    int& steps_;
};

TEST(TasksTaskOwnerTest, AMemberTaskDiesWithItsObjectAndNeverResumes) {
    TaskScheduler scheduler;
    int steps = 0;
    auto fader = std::make_unique<Fader>(steps);
    Task<> fade = fader->Fade(5);
    auto awaiting = [&]() -> Task<> { co_await fade; };
    Task<> outer = awaiting();
    scheduler.RunUpdateStep(0.1, 0.1);
    EXPECT_EQ(steps, 1);

    fader.reset();
    for (int i = 0; i < 10; ++i) scheduler.RunUpdateStep(0.2 + i, 0.2 + i);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(fade.IsDone()) << "a destroyed task never completes";
    EXPECT_FALSE(outer.IsDone());
}

TEST(TasksTaskOwnerTest, FinishedTasksLeaveTheirOwnerAndACopyOwnsNothing) {
    TaskScheduler scheduler;
    int steps = 0;
    Fader original(steps);
    Task<> done = original.Fade(1);
    scheduler.RunUpdateStep(0.1, 0.1);
    ASSERT_TRUE(done.IsDone());
    {
        Fader copy(original);
        Task<> running = original.Fade(3);
    }  // the copy's end leaves the original's task alone
    scheduler.RunUpdateStep(0.2, 0.2);
    // The copy and the handle are both gone, yet the three-frame task took its first step: 1 from
    // the finished fade plus 1. Had the copy's end destroyed it, the count would still be 1.
    EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace platform
