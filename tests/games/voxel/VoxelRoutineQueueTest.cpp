/*
 * Checks how a capped queue starts coroutines, holds back those over the cap and hands a freed
 * place to the next one. The fixture's flows block on a flag per id, so a test decides which flow
 * ends and reads the order from the started and ended lists. Release just sets the flag; a waiting
 * flow notices it during the next Step, which is why the end of a flow is checked after a step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "games/voxel/runtime/CoroutineQueueManager.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace games::voxel {
namespace {

class VoxelRoutineQueue : public platform::testing::EngineTest {
protected:
    // The game object owns the manager, so this pointer is borrowed and dangles once that object
    // is destroyed.
    VoxelRoutineQueue() { manager = &platform::GameObject::Create("Queues").AddComponent<CoroutineQueueManager>(); }

    // Notes its start, waits until released, notes its end.
    platform::Routine Flow(int id) {
        started.push_back(id);
        // The size test has to come first, because released has no element for an id until Release
        // has grown it.
        co_await platform::WaitUntil([this, id] { return released.size() > static_cast<size_t>(id) && released[id]; });
        ended.push_back(id);
    }
    void Release(int id) {
        // Growing fills the gap with false: Release(7) on an empty list makes eight entries and
        // leaves 0 to 6 blocked.
        if (released.size() <= static_cast<size_t>(id)) released.resize(static_cast<size_t>(id) + 1, false);
        released[id] = true;
    }

    CoroutineQueueManager* manager = nullptr;
    std::vector<int> started, ended;
    std::vector<bool> released;
};

TEST_F(VoxelRoutineQueue, TheWaterQueueRunsTwentyAtOnceAndStartsTheRestOldestFirst) {
    ASSERT_EQ(CoroutineQueueManager::Instance(), manager);
    CoroutineQueue& water = manager->WaterFlood();
    EXPECT_EQ(water.MaxActive(), 20u);
    // Calling Flow does not run its body yet: after 23 calls started holds 20 ids, and 20, 21 and
    // 22 are still waiting.
    for (int id = 0; id < 23; ++id) water.Run(Flow(id));
    EXPECT_EQ(started.size(), 20u);  // each started flow ran its first step at once
    EXPECT_EQ(water.NumActive(), 20u);
    EXPECT_EQ(water.NumWaiting(), 3u);

    Release(7);
    Step();
    EXPECT_EQ(ended, std::vector<int>{7});
    EXPECT_EQ(started.back(), 20);  // the 21st starts as soon as one of the first 20 ends
    EXPECT_EQ(water.NumActive(), 20u);

    // Two places freed in the same step must both be refilled, in the order the flows were queued.
    Release(3);
    Release(12);
    Step();
    EXPECT_EQ(std::vector<int>(started.end() - 2, started.end()), (std::vector<int>{21, 22}));
    EXPECT_EQ(water.NumWaiting(), 0u);
    EXPECT_EQ(water.NumActive(), 20u);

    for (int id = 0; id < 23; ++id) Release(id);
    Step();
    EXPECT_EQ(water.NumActive(), 0u);
    EXPECT_EQ(ended.size(), 23u);
}

TEST_F(VoxelRoutineQueue, QueuedRoutinesKeepTheirWaits) {
    // With a cap of one, b cannot start before a has ended.
    CoroutineQueue queue(1, [this](platform::Routine routine) { return manager->StartCoroutine(std::move(routine)); });
    std::vector<std::string> journal;
    // A coroutine lambda keeps its captures in the lambda object, so timed must outlive both
    // routines; name is passed by value so that each coroutine holds its own copy.
    auto timed = [&](std::string name) -> platform::Routine {
        journal.push_back(name + " starts");
        co_await platform::WaitForSeconds{0.25f};
        journal.push_back(name + " ends");
    };
    queue.Run(timed("a"));
    queue.Run(timed("b"));
    // The wait of 0.25 seconds must outlast 14 steps and be over by 16, and b starts within those
    // same two steps.
    Step(14);
    EXPECT_EQ(journal, (std::vector<std::string>{"a starts"}));
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a starts", "a ends", "b starts"}));
    Step(16);
    EXPECT_EQ(journal.back(), "b ends");
}

TEST_F(VoxelRoutineQueue, ACapOfZeroOrNoStarterIsRefused) {
    const auto starter = [this](platform::Routine routine) { return manager->StartCoroutine(std::move(routine)); };
    // The message is compared too, which EXPECT_THROW alone cannot do.
    try {
        CoroutineQueue queue(0, starter);
        FAIL() << "a cap of 0 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Must be at least one");
    }
    EXPECT_THROW(CoroutineQueue(3, nullptr), std::invalid_argument);
}

TEST_F(VoxelRoutineQueue, AFailingOrStoppedRoutineFreesItsPlace) {
    CoroutineQueue& water = manager->WaterFlood();
    auto failing = []() -> platform::Routine {
        co_await platform::NextFrame();
        throw std::runtime_error("flow broke");
    };
    // The routine suspends once before it throws, so it counts as active first and the exception
    // surfaces inside Step, not inside Run.
    water.Run(failing());
    water.Run(Flow(0));
    EXPECT_EQ(water.NumActive(), 2u);
    Step();
    EXPECT_EQ(water.NumActive(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "flow broke"));

    manager->SetEnabled(false);  // stops the routines started on it
    // Flow 0 was never released, so the count can reach zero just because a stopped routine gives
    // its place back.
    EXPECT_EQ(water.NumActive(), 0u);
    manager->SetEnabled(true);
    water.Run(Flow(1));
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

TEST_F(VoxelRoutineQueue, TheManagerIsTheSceneInstanceWhileItLives) {
    platform::Object::Destroy(&manager->GetGameObject());
    Step();
    EXPECT_EQ(CoroutineQueueManager::Instance(), nullptr);
}

}  // namespace
}  // namespace games::voxel
