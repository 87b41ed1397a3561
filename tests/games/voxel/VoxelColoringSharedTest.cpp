/*
 * Checks the pieces that the number-coloring worlds share: the count of unpainted blocks per
 * colour, the stored session counters, two analytics events, the placement of the boundary walls,
 * and the cover fade and victory spin. The chosen drawing is state shared through
 * BaseWorldController, and the counters take its id into their storage keys. Within a stretch of
 * play the counters save once, and BeginStretch must come before they save again. Tests that
 * depend on time advance the engine with Step, at 60 steps to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "VoxelTestSupport.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/ColorNumberCounts.h"
#include "games/voxel/worlds/ColoringCompletionEvent.h"
#include "games/voxel/worlds/ColoringSceneRoutines.h"
#include "games/voxel/worlds/ColoringStoredCounters.h"
#include "games/voxel/worlds/VoxelColoringGameSessionEvent.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/DeviceProfile.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/Image.h"

namespace games::voxel::testing {
namespace {

using Keys = std::vector<std::string>;

// Returns the keys in the dictionary's own iteration order and does not sort them, so comparing
// the result also checks the order in which an event lists its parameters.
Keys KeysOf(const gamesframework::ParameterDictionary& parameters) {
    Keys keys;
    for (const auto& [key, value] : parameters) keys.push_back(key);
    return keys;
}

class VoxelColoringShared : public VoxelTest {
protected:
    // A drawing "cat" is the chosen world.
    void ChooseDrawing(const std::string& id) {
        // Just the id is filled in, as it is the part of the drawing that the storage keys and the
        // level name use.
        auto drawing = std::make_shared<VoxelColoringColorNumberData>();
        drawing->_drawingID = id;
        BaseWorldController::SetWorldData(drawing);
    }
    platform::StoredSettings& Store() { return engine().Settings(); }
};

// A count falls when a block of that colour is painted, and a colour is complete when its count is
// zero. A colour with no blocks at all is therefore complete from the start.
TEST_F(VoxelColoringShared, CountsFallPerColourAndCompletenessMarksEveryEmptyColourInOrder) {
    // The five blocks hold two of number one, one of number three, a seven that lies beyond the
    // three colours, and a ColorTwo that is already painted. The expected counts are 2, 0 and 1.
    const std::unique_ptr<World> world = MakeWorld({1, 1, 1});
    for (const auto& [x, type] : std::vector<std::pair<int, BlockType>>{
             {0, BlockType::One}, {1, BlockType::Three}, {2, BlockType::One}, {3, BlockType::Seven}, {4, BlockType::ColorTwo}}) {
        world->SetTypeAt(x, 0, 0, type);
    }
    ColorNumberCounts counts;
    counts.Reset(3);
    counts.AddNumberedBlocks(*world, recording.logger);  // seven has no colour to count for
    EXPECT_EQ(counts.NumberOfBlocksOfEachNumber(), (std::vector<int>{2, 0, 1}));

    // Painted answers true just when it uses up the last block of a colour. Here the count of
    // colour one goes from 2 to 1, so the answer is false.
    EXPECT_FALSE(counts.Painted(BlockType::ColorOne));
    EXPECT_FALSE(counts.Painted(BlockType::ColorFive)) << "no colour five in this drawing";
    // A type that is not a colour must leave the counts alone, as the next check confirms.
    EXPECT_FALSE(counts.Painted(BlockType::Stone));
    EXPECT_EQ(counts.NumberOfBlocksOfEachNumber(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(counts.FindFirstIndexNotCompleted(), 0);

    // The count of colour one goes from 1 to 0, so this call reports completion. Index 1 was empty
    // already, which makes index 2 the first one still open.
    EXPECT_TRUE(counts.Painted(BlockType::ColorOne));
    EXPECT_EQ(counts.FindFirstIndexNotCompleted(), 2);
    std::vector<int> marked;
    // The callback receives the empty colours in ascending order even when the overall answer is
    // false, so finished colours can be marked while others remain.
    EXPECT_FALSE(counts.CheckCompleteness([&](int index) { marked.push_back(index); }));
    EXPECT_EQ(marked, (std::vector<int>{0, 1}));

    EXPECT_TRUE(counts.Painted(BlockType::ColorThree));
    EXPECT_EQ(counts.FindFirstIndexNotCompleted(), -1);
    // The callback appends, so the indices of the previous pass have to be cleared first.
    marked.clear();
    EXPECT_TRUE(counts.CheckCompleteness([&](int index) { marked.push_back(index); }));
    EXPECT_EQ(marked, (std::vector<int>{0, 1, 2}));
}

TEST_F(VoxelColoringShared, CountersAreKeyedByTheGameAndTheDrawingElseUnavailable) {
    // Both objects are created before a drawing is chosen, yet their keys follow the later choice,
    // so the key is put together when it is asked for and not in the constructor.
    const ColoringStoredCounters coloring(ColoringStoredCounters::ColoringSessionsPrefix);
    const ColoringStoredCounters painter(ColoringStoredCounters::PainterSessionsPrefix);
    // Cleared explicitly, so the fallback key does not depend on what was chosen earlier.
    BaseWorldController::SetWorldData(nullptr);
    EXPECT_EQ(coloring.SessionsKey(), "NumberOfSessionsOfColoringPlayedunavailable");
    EXPECT_EQ(coloring.TotalTimeKey(), "TotalTimeToCompleteunavailable");
    ChooseDrawing("cat");
    EXPECT_EQ(coloring.SessionsKey(), "NumberOfSessionsOfColoringPlayedcat");
    EXPECT_EQ(painter.SessionsKey(), "NumberOfSessionsOfPainterPlayedcat");
    // The key for the total time carries no game prefix, so both games add to the same total for a
    // drawing, while their session counts stay apart.
    EXPECT_EQ(painter.TotalTimeKey(), "TotalTimeToCompletecat");
}

// Follows one counter object through a pause, a replay, a resumed stretch and a drawing that is
// already finished.
TEST_F(VoxelColoringShared, EachStretchOfPlayIsCountedOnceAndAReplayCountsFromItsTime) {
    ChooseDrawing("cat");
    Store().SetInt("NumberOfSessionsOfColoringPlayedcat", 2);
    Store().SetFloat("TotalTimeToCompletecat", 50.0f);
    ColoringStoredCounters counters(ColoringStoredCounters::ColoringSessionsPrefix);

    // The first save raises the sessions from 2 to 3 and the time from 50 to 62. The second finds
    // the stretch already saved and must not add another 12.
    counters.SaveAnalytics(12.0f);  // a pause
    counters.SaveAnalytics(12.0f);  // the scene ends before a resume
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedcat"), 3);
    EXPECT_FLOAT_EQ(Store().GetFloat("TotalTimeToCompletecat"), 62.0f);

    counters.BeginStretch();
    // A replay sets both stored values to zero and remembers the current time, 5, as the new
    // starting point.
    counters.ResetAnalyticsHelpers(5.0f);
    // The default of -1 tells a stored zero apart from a key that was removed.
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedcat", -1), 0);
    EXPECT_FLOAT_EQ(Store().GetFloat("TotalTimeToCompletecat", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(counters.ReplayTime(), 5.0f);
    // The time is counted from the replay: 35 - 5 = 30. The stretch also counts as the first
    // session after the reset.
    counters.SaveAnalytics(35.0f);
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedcat"), 1);
    EXPECT_FLOAT_EQ(Store().GetFloat("TotalTimeToCompletecat"), 30.0f);

    // A new stretch drops the replay time back to -1, meaning none. If the 5 were kept, the next
    // save would add 4 - 5 = -1 instead of 4.
    counters.BeginStretch();
    EXPECT_FLOAT_EQ(counters.ReplayTime(), -1.0f);
    counters.SaveAnalytics(4.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("TotalTimeToCompletecat"), 34.0f) << "a resumed stretch counts from its own start";

    counters.BeginStretch();
    // Set before the save, since the flag is what makes the save leave the session count at 2.
    counters.SetFinished(true);
    counters.SaveAnalytics(9.0f);
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedcat"), 2) << "a drawing that opened finished adds nothing";
}

TEST_F(VoxelColoringShared, TheFinishEventSumsTheStoredCountersWithThisStretchAndStoresNothing) {
    ChooseDrawing("cat");
    Store().SetInt("NumberOfSessionsOfColoringPlayedcat", 1);
    Store().SetFloat("TotalTimeToCompletecat", 20.5f);
    engine().Device().systemMemoryMB = 3072;
    ColoringStoredCounters counters(ColoringStoredCounters::ColoringSessionsPrefix);
    ColoringFinishEvent event(recording.logger);
    // The event reports 1 + 1 = 2 sessions and 20.5 + 10 = 30.5 seconds. The sums go into the
    // event alone, so a later save would not count this stretch twice.
    counters.LogCompleteMinigame(event, 10.0f);

    EXPECT_EQ(event.Name(), "ColoringFinishEvent");
    EXPECT_EQ(event.Flags(), 10);
    EXPECT_EQ(KeysOf(event.Parameters()), (Keys{"profileAge", "levelName", "NumberOfSessionToFinish", "TotalTimeToComplete", "RAM", "GPU",
                                                "GPUArc", "ProcessorCores", "DeviceModel"}));
    EXPECT_EQ(event.Parameters().at("profileAge"), "unavaliable");
    EXPECT_EQ(event.Parameters().at("levelName"), "cat");
    EXPECT_EQ(event.Parameters().at("NumberOfSessionToFinish"), "2");
    EXPECT_EQ(event.Parameters().at("TotalTimeToComplete"), "30.5");
    EXPECT_EQ(event.Parameters().at("RAM"), "3072");
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedcat"), 1);
}

// The durations are cut to whole seconds: 2345 ms becomes 2, and 1.5 s of flying becomes 1.
TEST_F(VoxelColoringShared, TheSessionEventWritesItsKeysInOrderWithWholeSeconds) {
    VoxelColoringGameSessionEvent event(recording.logger);
    event.SetLevelName("cat");
    event.SetStartedComplete(false);
    event.SetLoadingTime(2345);
    // The per-colour keys keep the order in which the colours were first changed, so ColorThree
    // stands before ColorOne. A repeated change raises the existing count, giving 2 and 1, with 3
    // in total.
    event.BlockChanged("ColorThree");
    event.BlockChanged("ColorOne");
    event.BlockChanged("ColorThree");
    event.GameReplayed();
    event.StartFlyTimer();
    Step(90);  // 1.5 s
    event.StopFlyTimer();
    // Another second passes with the fly timer stopped. It belongs to the elapsed time, 2.5 s cut
    // to 2, but not to the fly time.
    Step(60);
    EXPECT_FLOAT_EQ(event.GetTime(), 2.0f);
    event.Finish();

    EXPECT_EQ(event.Name(), "VoxelColoringGameSession");
    EXPECT_EQ(KeysOf(event.Parameters()),
              (Keys{"profileAge", "levelName", "startedComplete", "loadingTime", "RAM", "GPU", "GPUArc", "ProcessorCores", "DeviceModel",
                    "numberOfReplays", "elapsedTime", "flyTime", "ColorThreeChanged", "ColorOneChanged", "blocksChanged"}));
    const auto& values = event.Parameters();
    EXPECT_EQ(values.at("startedComplete"), "False");
    EXPECT_EQ(values.at("loadingTime"), "2");
    EXPECT_EQ(values.at("numberOfReplays"), "1");
    EXPECT_EQ(values.at("elapsedTime"), "2");
    EXPECT_EQ(values.at("flyTime"), "1");
    EXPECT_EQ(values.at("ColorThreeChanged"), "2");
    EXPECT_EQ(values.at("ColorOneChanged"), "1");
    EXPECT_EQ(values.at("blocksChanged"), "3");
}

TEST_F(VoxelColoringShared, TheWallsOfAThreeByTwoByThreeDrawingStandAtItsEdgesCentredOnTheirSides) {
    auto node = [](const char* name, glm::vec3 position) -> platform::Transform& {
        platform::Transform& transform = platform::GameObject::Create(name).GetTransform();
        transform.SetPosition(position);
        return transform;
    };
    // The colliders start at (1, 2, 3), three different values, so it shows which single
    // coordinate an adjustment moves.
    auto collider = [&](const char* name, glm::vec3 size) -> platform::BoxCollider& {
        auto& box = node(name, {1.0f, 2.0f, 3.0f}).GetGameObject().AddComponent<platform::BoxCollider>();
        box.size = size;
        return box;
    };
    auto& walls = platform::GameObject::Create("Walls").AddComponent<WorldBoundingsAdjustment>();
    walls._northForceField = &node("North", {0.0f, 5.0f, 0.0f});
    // Just the north wall gets a height of 40 and a thickness of 0.5. The checks expect the same
    // values on all four walls, so the others have to take them over from it.
    walls._northForceField->SetLocalScale({1.0f, 40.0f, 0.5f});
    walls._eastForceField = &node("East", {0.0f, 5.0f, 0.0f});
    walls._westForceField = &node("West", {0.0f, 5.0f, 0.0f});
    walls._southForceField = &node("South", {0.0f, 5.0f, 0.0f});
    walls._northCollider = &collider("NorthCollider", {100.0f, 100.0f, 4.0f});
    walls._eastCollider = &collider("EastCollider", {4.0f, 100.0f, 100.0f});
    walls._topCollider = &collider("TopCollider", {100.0f, 2.0f, 100.0f});

    // A collider is pushed outwards by half its thickness, so that its inner face lies on the
    // edge: north at 24 + 4 / 2 = 26, east at 24 + 4 / 2 = 26 and top at 16 + 2 / 2 = 17.
    walls.AdjustBoundings(24.0f, 24.0f, 16.0f);
    // The size is given in chunks of 8 blocks: 3 x 8 = 24 for the length of a side, with the
    // wall's centre at 12. The height of 5 stays as it was.
    walls.AdjustForceField({3, 2, 3});

    EXPECT_EQ(walls._northForceField->Position(), glm::vec3(12.0f, 5.0f, 24.0f));
    EXPECT_EQ(walls._southForceField->Position(), glm::vec3(12.0f, 5.0f, 0.0f));
    EXPECT_EQ(walls._eastForceField->Position(), glm::vec3(24.0f, 5.0f, 12.0f));
    EXPECT_EQ(walls._westForceField->Position(), glm::vec3(0.0f, 5.0f, 12.0f));
    for (platform::Transform* wall :
         {walls._northForceField.Get(), walls._southForceField.Get(), walls._eastForceField.Get(), walls._westForceField.Get()}) {
        EXPECT_EQ(wall->LocalScale(), glm::vec3(24.0f, 40.0f, 0.5f)) << wall->GetGameObject().Name();
    }
    EXPECT_EQ(walls._northCollider->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 26.0f));
    EXPECT_EQ(walls._eastCollider->GetTransform().Position(), glm::vec3(26.0f, 2.0f, 3.0f));
    EXPECT_EQ(walls._topCollider->GetTransform().Position(), glm::vec3(1.0f, 17.0f, 3.0f));
}

// With unequal sides, swapped axes become visible: 2 chunks give the north wall a length of 16,
// and 5 chunks give the east wall 40 with its centre at 20. The other two walls are not assigned,
// so the adjustment has to do without them.
TEST_F(VoxelColoringShared, TheWallsOfANarrowDrawingSpanEachSide) {
    auto& walls = platform::GameObject::Create("Walls").AddComponent<WorldBoundingsAdjustment>();
    walls._northForceField = &platform::GameObject::Create("North").GetTransform();
    walls._eastForceField = &platform::GameObject::Create("East").GetTransform();
    walls.AdjustForceField({2, 1, 5});
    EXPECT_EQ(walls._northForceField->LocalScale().x, 16.0f);
    EXPECT_EQ(walls._eastForceField->LocalScale().x, 40.0f);
    EXPECT_EQ(walls._eastForceField->Position().z, 20.0f);
}

TEST_F(VoxelColoringShared, TheCoverFadeEndsExactlyOnItsTargetEvenAfterALongFrame) {
    auto& image = platform::GameObject::Create("Cover").AddComponent<platform::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.0f};
    const platform::Coroutine fade = image.StartCoroutine(FadeColor(&image, 0.0f, 1.0f));
    Step(10);
    EXPECT_GT(image.color.a, 0.3f);
    EXPECT_LT(image.color.a, 0.6f);
    // The frame is far longer than what is left of the fade. The checks use exact equality, so the
    // last step has to land on the target and not pass it or stop just short.
    engine().Step(2.0f);  // one long frame
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_EQ(image.color.r, 0.2f) << "only the alpha changes";
    Step(2);
    EXPECT_FALSE(engine().Routines().IsRunning(fade));
}

TEST_F(VoxelColoringShared, TheVictorySpinTurnsThirtyFiveDegreesASecondAboutTheUpAxis) {
    auto& anchor = platform::GameObject::Create("Anchor").AddComponent<platform::Image>();
    // The image component serves to run the routine, and the rotation is applied to its transform.
    anchor.StartCoroutine(RotateWorld(&anchor.GetTransform()));
    Step(60);
    const glm::quat turned = anchor.GetTransform().LocalRotation();
    // One step turns by 35 / 60, about 0.58 degrees, so the tolerance of one degree allows for a
    // single step more or less.
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 35.0f, 1.0f);
    EXPECT_NEAR(glm::axis(turned).y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace games::voxel::testing
