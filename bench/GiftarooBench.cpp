// The present-catching game's hot path: items falling under 2D physics, caught by the character or
// landing on the ground. A 30-minute match at 60 frames a second reports the most items alive at
// once, the growth of the resident memory between the first and the last minute and the time per
// frame; a frame with 200 items falling reports its time (the target is under 0.3 ms a frame).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "FrameMeasure.h"
#include "games/giftaroo/DropItem.h"
#include "games/giftaroo/ObjectSpawner.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

using namespace platform;
using games::giftaroo::DropItem;
using games::giftaroo::ObjectSpawner;
using games::giftaroo::ScoreAndLoseCondition;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMatchMinutes = 30;
constexpr int kFallingItems = 200;
constexpr double kTargetMilliseconds = 0.3;

void Tag(GameObject& object, const char* tag) { object.AddComponent<gamesframework::TBTag>().tagTB = tag; }

// Shared by the match's prefabs and the falling-items benchmark. The tag tells the kinds apart,
// and LiveItems finds items by it, so a new tag has to be added there as well.
void BuildItem(GameObject& root, const char* tag) {
    Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.25f);
    body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    root.AddComponent<CircleCollider2D>().radius = 0.45f;
    Tag(root, tag);
    root.AddComponent<DropItem>();
}

void BuildGround() {
    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    ground.AddComponent<BoxCollider2D>().size = {40.0f, 2.0f};
    Tag(ground, "Ground");
}

// The second number in statm is the resident size in pages; with pages of 4096 bytes, 1000 pages
// make 4000 kB. The result is 0 if the file cannot be opened or parsed.
long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int LiveItems() {
    int live = 0;
    for (const char* kind : {"Fruits", "PowerUp", "KillPlayer"}) {
        live += static_cast<int>(gamesframework::TBTag::FindGameObjectsWithTBTag(kind).size());
    }
    return live;
}

// Presents, hearts and bombs from five spawn points at the fastest stage, a character sweeping
// under them; lives enough never to end the match.
void GiftarooMatch(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    Time::SetFixedDeltaTime(kFrame);
    // The names registered here are the ones the spawner's spawnConfigs refer to, so they have to
    // change together.
    engine.Prefabs().Register("Present", [](GameObject& root) { BuildItem(root, "Fruits"); });
    engine.Prefabs().Register("Heart", [](GameObject& root) { BuildItem(root, "PowerUp"); });
    engine.Prefabs().Register("Bomb", [](GameObject& root) { BuildItem(root, "KillPlayer"); });
    BuildGround();
    for (float x : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) {
        GameObject& location = GameObject::Create("SpawnLocation");
        location.GetTransform().SetPosition({x, 6.0f, 0.0f});
        Tag(location, "SpawnLocation");
    }
    GameObject& generator = GameObject::Create("Generator");
    Tag(generator, "Generator");
    auto& spawner = generator.AddComponent<ObjectSpawner>();
    spawner.configs = {{5.0f, 1.0f}, {0.0f, 4.0f}};
    spawner.spawnConfigs = {{10.0f, "Present"}, {1.0f, "Heart"}, {3.0f, "Bomb"}};

    GameObject& character = GameObject::Create("Character");
    character.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    Rigidbody2D& body = character.AddComponent<Rigidbody2D>();
    // A kinematic body follows the velocity it is given and is not moved by gravity or by the
    // items that hit it.
    body.SetBodyType(RigidbodyType2D::Kinematic);
    auto& catcher = character.AddComponent<BoxCollider2D>();
    // As a trigger the catcher reports overlaps without pushing the items away.
    catcher.isTrigger = true;
    catcher.size = {2.0f, 1.4f};
    auto& condition = character.AddComponent<ScoreAndLoseCondition>();
    // About 1.07 billion, far more than a match of 108,000 frames can use up, yet still well
    // within the range of an int.
    condition.startingLives = 1 << 30;
    condition.maxLives = 1 << 30;
    condition.isPaused = std::make_shared<gamesframework::BoolVariable>();
    // One frame passes before the match begins, so the components have started by the time
    // StartGame is called.
    engine.Step(kFrame);
    condition.StartGame();

    int mostAlive = 0;
    long residentAfterFirstMinute = 0;
    long residentAtEnd = 0;
    constexpr int kFrames = kMatchMinutes * kFramesPerMinute;
    const long long allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    // One iteration is a whole match. The per-frame figures below divide by kFrames alone, so they
    // hold only while the registration keeps to a single iteration.
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            // Only the sign matters: frames 0 to 299 of each 600 give a negative value and move
            // left, frames 300 to 599 move right, so the two legs cancel out and the character
            // does not drift away.
            const float sweep = static_cast<float>(frame % 600) / 300.0f - 1.0f;  // across and back every 10 s
            body.SetVelocity({sweep < 0.0f ? -4.0f : 4.0f, 0.0f});
            engine.Step(kFrame);
            // Sampled once a second to keep the tag search out of most frames; a short peak
            // between two samples is not seen.
            if (frame % 60 == 0) mostAlive = std::max(mostAlive, LiveItems());
            // By now one minute has been played, so memory taken while buffers first grow is not
            // mistaken for growth during the match.
            if (frame == kFramesPerMinute) residentAfterFirstMinute = ResidentKilobytes();
        }
        residentAtEnd = ResidentKilobytes();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // Includes the occasional item counts and memory readings made inside the loop.
    state.counters["ms_per_frame"] = elapsed.count() / kFrames;
    state.counters["allocations_per_frame"] =
        bench::AllocationsCounted() ? static_cast<double>(bench::AllocationCount() - allocationsBefore) / kFrames : -1.0;
    state.counters["most_items_alive"] = mostAlive;
    state.counters["resident_growth_kb"] = static_cast<double>(residentAtEnd - residentAfterFirstMinute);
    state.counters["score"] = ScoreAndLoseCondition::Score;
}
BENCHMARK(GiftarooMatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 200 items in the air at once; an item about to land is put back up, so the count stays.
void GiftarooFallingFrame(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    Time::SetFixedDeltaTime(kFrame);
    BuildGround();
    std::vector<Rigidbody2D*> items;
    for (int i = 0; i < kFallingItems; ++i) {
        GameObject& item = GameObject::Create("Item");
        // Ten rows of twenty: x runs from -10 to 9 and y from 6 to 24. Item 45, for example, is in
        // column 5 and row 2, at x = -5 and y = 10.
        item.GetTransform().SetPosition({static_cast<float>(i % 20) - 10.0f, 6.0f + 2.0f * static_cast<float>(i / 20), 0.0f});
        BuildItem(item, "Fruits");
        // The pointers are kept for the whole run, which relies on the items staying alive;
        // putting them back before every step keeps them from reaching the ground.
        items.push_back(item.GetComponent<Rigidbody2D>());
    }
    auto putBackLanding = [&] {
        for (Rigidbody2D* item : items) {
            Transform& transform = item->GetTransform();
            if (transform.Position().y > -2.5f) continue;
            // The column is kept, and 26 is one row above the highest starting row of 24, so a
            // returning item joins the top of the stream.
            transform.SetPosition({transform.Position().x, 26.0f, 0.0f});
            // Without this an item would keep the speed of its last fall and come down faster on
            // each round.
            item->SetVelocity({0.0f, 0.0f});
        }
    };
    // Two seconds of warm-up, so that starting the components and the first growth of buffers are
    // over before the measurement.
    for (int i = 0; i < 120; ++i) {
        putBackLanding();
        engine.Step(kFrame);
    }
    // The put-back pass is part of each measured frame, so its walk over the 200 items is in the
    // reported time.
    bench::MeasureFrames(state, [&] {
        putBackLanding();
        engine.Step(kFrame);
    });
    state.counters["target_ms_per_frame"] = kTargetMilliseconds;
    // Counted from the live objects, not copied from kFallingItems, so a value other than 200
    // shows that items were lost on the way.
    state.counters["falling_items"] = LiveItems();
}
BENCHMARK(GiftarooFallingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
