// Frames of a skeleton of 40 bones and 60 slots dancing on two tracks (every bone turned, half of them
// moved in steps, tints on half the slots, attachment switches and events), its pictures those of the
// example skeleton "Skeletons/Waver" of the embedded content. "drawn" 0: the engine's frame on the
// null backend (sampling, posing, placing the 60 slot sprites); 1: the same drawn by the software
// backend on one thread at 640 x 360, most of which is the rasterizer filling the slots' pixels. Time
// and heap allocations per frame; the target is under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FrameMeasure.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/skeletal/SkeletonAnimator.h"
#include "platform/skeletal/SkeletonContent.h"
#include "platform/skeletal/SkeletonReader.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "platform/util/Json.h"

namespace {

using namespace platform;

constexpr int kBones = 40;
constexpr int kSlots = 60;
// Only reported as a counter beside the measured time; a slower frame does not make the benchmark
// fail.
constexpr double kTargetMilliseconds = 0.5;
// DancerJson picks from these with i % 4 and (i + 1) % 4, so the number of entries and that 4 must
// change together.
const char* const kPictures[] = {"Skeletons/Waver/Arm", "Skeletons/Waver/Shirt", "Skeletons/Waver/Face", "Skeletons/Waver/Thumb"};

std::string Name(const char* prefix, int index) { return prefix + std::to_string(index); }

Json Pair(double x, double y) { return Json::array({x, y}); }

// Since the value is any Json, the same helper makes number, pair, colour, string and null keys.
Json Key(double time, Json value) {
    Json key = Json::object();
    key["time"] = time;
    key["value"] = std::move(value);
    return key;
}

// kind, "bone" or "slot" here, becomes the field name that holds the target, so one helper serves
// both sorts of timeline.
Json Timeline(const char* kind, const std::string& target, const char* property, Json keys) {
    Json timeline = Json::object();
    timeline[kind] = target;
    timeline["property"] = property;
    timeline["keys"] = std::move(keys);
    return timeline;
}

// Bones in a binary tree; slot i on bone i % 40 showing picture i % 4, with a second attachment.
Json DancerJson() {
    Json bones = Json::array();
    for (int i = 0; i < kBones; ++i) {
        Json bone = Json::object();
        bone["name"] = Name("bone", i);
        if (i > 0) {
            // The parent's index is always lower than the child's, so parents are listed first:
            // bones 5 and 6 both hang from bone 2. Bone 0 is the root and gets neither parent nor
            // position.
            bone["parent"] = Name("bone", (i - 1) / 2);
            bone["position"] = Pair(30 * (i % 3 - 1), 40);
        }
        bone["angle"] = 10 * (i % 5);
        bones.push_back(bone);
    }
    Json slots = Json::array();
    Json attachments = Json::array();
    Json timelines = Json::array();
    for (int i = 0; i < kSlots; ++i) {
        const std::string slot = Name("slot", i);
        // Slots 40 to 59 wrap round to bones 0 to 19, so slot 45 shares bone 5 with slot 5.
        slots.push_back(Json::object({{"name", slot}, {"bone", Name("bone", i % kBones)}, {"attachment", "a"}}));
        // The two indices always differ, which lets the comparison below tell "a" from "b": slot 3
        // gets picture 3 as "a" and picture 0 as "b".
        for (const int picture : {i % 4, (i + 1) % 4}) {
            attachments.push_back(Json::object(
                {{"slot", slot}, {"name", picture == i % 4 ? "a" : "b"}, {"picture", kPictures[picture]}, {"scale", Pair(0.4, 0.4)}}));
        }
        if (i % 2 == 0) {
            timelines.push_back(
                Timeline("slot", slot, "tint", Json::array({Key(0, Json::array({1, 1, 1, 1})), Key(1, Json::array({1, 0.5, 0.5, 0.8}))})));
        }
        // Ten slots, 0, 6 and so on to 54, switch attachments; all of them are even, so they carry
        // a tint timeline too.
        if (i % 6 == 0)
            timelines.push_back(Timeline("slot", slot, "attachment", Json::array({Key(0, "a"), Key(0.5, "b"), Key(1.5, nullptr)})));
    }
    for (int i = 0; i < kBones; ++i) {
        Json keys = Json::array();
        // Nine keys from 0 to 2 seconds, stepping through -15, 0 and 15 degrees. Adding i shifts
        // the pattern, so neighbouring bones differ: bone 0 starts at -15, bone 1 at 0.
        for (int k = 0; k <= 8; ++k) keys.push_back(Key(0.25 * k, 15 * ((k + i) % 3 - 1)));
        timelines.push_back(Timeline("bone", Name("bone", i), "angle", keys));
        if (i % 2 == 1) {
            // The first key repeats the bone's own position from above, so only y changes, from 40
            // to 44 at 1 second. Odd bones are never the root, so each has such a position.
            Json stepped = Key(0, Pair(30 * (i % 3 - 1), 40));
            stepped["curve"] = "stepped";
            timelines.push_back(Timeline("bone", Name("bone", i), "position", Json::array({stepped, Key(1, Pair(30 * (i % 3 - 1), 44))})));
        }
    }
    Json events = Json::array();
    for (int k = 0; k < 4; ++k) events.push_back(Json::object({{"time", 0.5 * k}, {"name", "step"}, {"int", k}}));
    // The duration equals the time of the last angle keys, 2 seconds; the four events fall at 0,
    // 0.5, 1 and 1.5.
    Json dance = Json::object({{"name", "dance"}, {"duration", 2}, {"timelines", timelines}, {"events", events}});
    // It turns bone0, which "dance" turns as well, so the two tracks meet on one bone.
    Json sway = Json::object(
        {{"name", "sway"}, {"timelines", Json::array({Timeline("bone", "bone0", "angle", Json::array({Key(0, -5), Key(1, 5)}))})}});
    Json root = Json::object();
    root["bones"] = bones;
    root["slots"] = slots;
    root["skins"] = Json::array({Json::object({{"name", "default"}, {"attachments", attachments}})});
    root["events"] = Json::array({Json::object({{"name", "step"}})});
    root["animations"] = Json::array({dance, sway});
    return root;
}

void Skeleton2DFrame(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    EngineOptions options = bench::FullHdEngineOptions();
    options.device.screenWidth = 640;
    options.device.screenHeight = 360;
    options.streamingAssetsPath = MINIGAMES_STREAMING_DIR;
    Engine engine(options);
    // With "drawn" 0 the engine keeps the backend it was created with.
    if (drawn) engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(1));
    ContentSystem& content = engine.Content();
    content.LoadCatalog(std::filesystem::path(MINIGAMES_STREAMING_DIR) / "catalog.json");
    if (!SkeletonContent::Load(content, "Skeletons/Waver")) {
        state.SkipWithError("the example skeleton 'Skeletons/Waver' does not load");
        // SkipWithError does not leave the function, so the return is needed to keep the setup and
        // timing below from running.
        return;
    }
    // The skeleton goes through JSON text and the reader, all before timing starts. The static
    // cast relies on the asset being requested as a Texture2D.
    const auto dancer = SkeletonReader::Read(DumpJson(DancerJson()), "Dancer", [&](const std::string& picture) {
        return std::static_pointer_cast<Texture2D>(content.LoadAssetNow(picture, AssetType::Of<Texture2D>()));
    });

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 2, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the view's height in units: 360 pixels over 7.2 units gives 50 pixels per unit, and a
    // width of 12.8 units.
    camera.orthographicSize = 3.6f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    SkeletonAnimator& animator = GameObject::Create("Dancer").AddComponent<SkeletonAnimator>();
    animator.skeleton = dancer;
    int heard = 0;
    animator.OnEvent().AddListener([&](const SkeletonTrack&, const SkeletonEvent&) { ++heard; });
    animator.SetAnimation(0, "dance", true);
    animator.SetAnimation(1, "sway", true);
    // 130 steps are about 2.17 seconds, just past the 2 seconds of "dance", so its attachment
    // switches and events have all come up once.
    for (int i = 0; i < 130; ++i) engine.Step(1.0f / 60.0f);  // a whole loop: every buffer grown

    bench::MeasureFrames(state, [&] { engine.Step(1.0f / 60.0f); });
    state.counters["bones"] = kBones;
    state.counters["slots"] = kSlots;
    // A running total that includes the warm-up steps, not a figure per frame.
    state.counters["events_heard"] = heard;
    state.counters["target_ms_per_frame"] = kTargetMilliseconds;
}
BENCHMARK(Skeleton2DFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
