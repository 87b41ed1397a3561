/*
 * Checks the weighted draw of items and their timed drop from spawn locations. The draw tests call
 * the static DrawIndex directly, while the fixture tests build a whole spawner and run it frame by
 * frame. Those share one path: locations and a configured spawner, then Step, then a count of the
 * objects tagged "Fruits". That tag ties the item prefab to the count, so both have to keep it.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "GiftarooTestSupport.h"
#include "games/giftaroo/ObjectSpawner.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/util/Random.h"

namespace games::giftaroo::testing {
namespace {

using logger::Level;

// Weights 1, 1, 2 give running sums 1, 2, 4, so 0.5 stops at index 0, while 3.9 passes 1 and 2 and
// stops at index 2. An empty list has no sum to reach and yields nullopt.
TEST(ObjectSpawnerDraw, TheFirstEntryWhoseRunningSumReachesTheNumberIsDrawn) {
    struct Case {
        std::vector<float> weights;
        float r;
        std::optional<size_t> drawn;
    };
    const std::array<Case, 6> cases{{
        {{1.0f, 1.0f, 2.0f}, 0.5f, 0},
        {{1.0f, 1.0f, 2.0f}, 2.0f, 1},  // a sum equal to the number is reached
        {{1.0f, 1.0f, 2.0f}, 3.9f, 2},
        {{0.0f, 1.0f}, 0.0f, 0},  // a weight of 0 first is drawn by a number of 0
        {{0.0f, 1.0f}, 0.1f, 1},
        {{}, 0.0f, std::nullopt},
    }};
    for (const Case& c : cases) {
        std::vector<ObjectSpawnConfigEntry> entries;
        for (float weight : c.weights) entries.push_back({weight, "Item"});
        EXPECT_EQ(ObjectSpawner::DrawIndex(entries, c.r), c.drawn) << "r = " << c.r;
    }
}

// Value() times 4 spreads the number over the weight sum 1 + 1 + 2. The fixed seed keeps the
// outcome repeatable, and 0.02 is more than five standard deviations of a share over 20000 draws.
TEST(ObjectSpawnerDraw, WeightsOneOneTwoDrawTheThirdAboutHalfTheTime) {
    const std::vector<ObjectSpawnConfigEntry> entries{{1.0f, "A"}, {1.0f, "B"}, {2.0f, "C"}};
    platform::Random random(7u);
    std::array<int, 3> drawn{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++drawn[*ObjectSpawner::DrawIndex(entries, random.Value() * 4.0f)];
    EXPECT_NEAR(drawn[2] / double(kDraws), 0.5, 0.02);
    EXPECT_NEAR(drawn[0] / double(kDraws), 0.25, 0.02);
}

// A spawner over spawn locations with one kind of item, a plain tagged object.
class ObjectSpawnerTest : public GiftarooTest {
protected:
    ObjectSpawnerTest() {
        engine().Prefabs().Register("Item", [](platform::GameObject& root) { Tag(root, "Fruits"); });
    }

    void AddLocations(int count) {
        for (int i = 0; i < count; ++i) {
            platform::GameObject& location = platform::GameObject::Create("Location");
            location.GetTransform().SetPosition({static_cast<float>(i), 5.0f, 0.0f});
            Tag(location, "SpawnLocation");
        }
    }
    // The fields are filled before the caller's first Step, so the first frame already sees them.
    // Each stage is a duration in seconds followed by items per second.
    ObjectSpawner& MakeSpawner(std::vector<ObjectSpawnerConfigEntry> configs, std::vector<ObjectSpawnConfigEntry> items) {
        auto& spawner = platform::GameObject::Create("Generator").AddComponent<ObjectSpawner>();
        spawner.Construct(logs.logger);
        spawner.configs = std::move(configs);
        spawner.spawnConfigs = std::move(items);
        return spawner;
    }
    static int Fallen() { return static_cast<int>(gamesframework::TBTag::FindGameObjectsWithTBTag("Fruits").size()); }
};

// Durations of 0.001 s are far shorter than a frame of 1/60 s, yet one Step advances one stage.
// The 600 frames run well past the last stage's 0.5 s and must not push the index beyond 2.
TEST_F(ObjectSpawnerTest, StagesStepOncePerFrameAndTheLastLastsForEver) {
    AddLocations(1);
    ObjectSpawner& spawner = MakeSpawner({{0.001f, 1.0f}, {0.001f, 1.0f}, {0.5f, 1.0f}}, {{1.0f, "Item"}});
    Step();
    EXPECT_EQ(spawner.CurrentConfigStep(), 1) << "a frame longer than two stages still moves on by one";
    Step();
    EXPECT_EQ(spawner.CurrentConfigStep(), 2);
    Step(600);
    EXPECT_EQ(spawner.CurrentConfigStep(), 2);
}

TEST_F(ObjectSpawnerTest, ItemsFallAtTheStageRateFromTheSpawnLocations) {
    AddLocations(3);
    MakeSpawner({{1.0f, 2.0f}, {0.0f, 10.0f}}, {{1.0f, "Item"}});
    // 58 frames are 0.97 s: the drop at half a second has happened, the next has not.
    Step(58);  // under a second: one item every half second
    EXPECT_EQ(Fallen(), 1);
    Step(60);  // then 10 a second: a drop every 7 frames
    EXPECT_GE(Fallen(), 8);
    for (platform::GameObject* item : gamesframework::TBTag::FindGameObjectsWithTBTag("Fruits")) {
        const glm::vec3 at = item->GetTransform().Position();
        // Exact comparison works because the items have no rigid body and keep the position they
        // were given.
        EXPECT_EQ(at.y, 5.0f);
        EXPECT_TRUE(at.x == 0.0f || at.x == 1.0f || at.x == 2.0f);
    }
}

TEST_F(ObjectSpawnerTest, WithoutLocationsOrStagesItSaysSoOnceAndNothingFalls) {
    struct Case {
        int locations;
        std::vector<ObjectSpawnerConfigEntry> stages;
        const char* message;
    };
    const std::array<Case, 2> cases{{
        {0, {{0.0f, 10.0f}}, "no \"SpawnLocation\""},
        {2, {}, "no spawn stages"},
    }};
    for (const Case& c : cases) {
        // The constructor registered the prefab only for the engine replaced here, so each case
        // registers it again.
        RestartEngine();
        logs.destination->Clear();
        engine().Prefabs().Register("Item", [](platform::GameObject& root) { Tag(root, "Fruits"); });
        AddLocations(c.locations);
        MakeSpawner(c.stages, {{1.0f, "Item"}});
        Step(120);
        EXPECT_EQ(Fallen(), 0) << c.message;
        EXPECT_EQ(logs.destination->Entries().size(), 1u) << c.message;
        EXPECT_TRUE(logs.destination->Logged(Level::Error, c.message));
    }
}

TEST_F(ObjectSpawnerTest, AnEmptyItemListLogsEveryAttempt) {
    AddLocations(1);
    MakeSpawner({{0.0f, 10.0f}}, {});
    Step(30);
    EXPECT_EQ(Fallen(), 0);
    EXPECT_GE(logs.destination->Count(Level::Error), 2u);
    EXPECT_TRUE(logs.destination->Logged(Level::Error, "Generator was unable to draw a drop item from list, the config may be empty"));
}

TEST_F(ObjectSpawnerTest, ItemsBelongToTheSpawnersSceneAndGoWithIt) {
    engine().Scenes().Register("Match", [](platform::SceneBuilder&) {});
    platform::SceneManager& scenes = engine().GetSceneManager();
    platform::SceneLoadParameters additive;
    additive.mode = platform::LoadSceneMode::Additive;
    auto loading = scenes.LoadSceneAsync("Match", additive);
    Step();
    platform::Scene& match = *loading.Result();
    // The new scene must not be the active one, or items could land in it without following the
    // spawner.
    ASSERT_NE(&scenes.ActiveScene(), &match);

    AddLocations(1);
    ObjectSpawner& spawner = MakeSpawner({{0.0f, 10.0f}}, {{1.0f, "Item"}});
    // Moved before the first frame, so no item drops earlier. The location stays behind, which
    // shows that an item's scene comes from the spawner and not from the place it falls from.
    scenes.MoveGameObjectToScene(spawner.GetGameObject(), match);
    Step(30);
    ASSERT_GE(Fallen(), 1);
    for (platform::GameObject* item : gamesframework::TBTag::FindGameObjectsWithTBTag("Fruits")) EXPECT_EQ(&item->GetScene(), &match);

    scenes.UnloadSceneAsync(match);
    Step();
    EXPECT_EQ(Fallen(), 0) << "a replay or the menu leaves no item of the last match falling";
}

}  // namespace
}  // namespace games::giftaroo::testing
