/*
 * Drives the load requests by hand, through MoveNext, and through coroutines on a worker
 * component. MoveNext returns true while a request still has to wait and false once it is done;
 * Step runs the engine frames in which pending loads complete. Bundles come from files or memory,
 * and results are read from the request after it ends. The last tests cover Coroutine, which runs
 * a routine and holds back its error until CheckError is called.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LegacyTest.h"
#include "bundles/AssetBundleLoadRequest.h"
#include "bundles/AssetBundleNetworkException.h"
#include "bundles/AssetLoadRequest.h"
#include "bundles/Coroutine.h"
#include "bundles/InvalidAssetBundleException.h"
#include "bundles/SceneLoadRequest.h"
#include "platform/assets/TextAsset.h"
#include "platform/scenes/SceneBuilder.h"

namespace bundles::testing {
namespace {

class LegacyRequestsTest : public LegacyTest {
protected:
    // The trailing slash matters: WriteBundle joins folder and bundle name as plain strings, so
    // without it the file would be named "bundlesgame-pack".
    std::string Folder() const { return (folder() / "bundles/").string(); }
    // Mascot serves here merely as a component that can host coroutines.
    platform::Component& Worker() { return platform::GameObject::Create("Worker").AddComponent<Mascot>(); }
};

TEST_F(LegacyRequestsTest, ABundleLoadRequestCachesTheFileAndIsDoneInItsFirstStep) {
    WriteBundle(Folder(), "game-pack", {"Level"});
    std::vector<float> progress;
    AssetBundleLoadRequest request("game-pack", Folder(), [&](float value) { progress.push_back(value); });
    EXPECT_TRUE(request.IsDownloadFinished());
    EXPECT_FALSE(request.MoveNext());
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    ASSERT_TRUE(request.AssetBundle());
    EXPECT_EQ(AssetBundleCache::GetCachedAssetBundle("game-pack"), request.AssetBundle());
}

TEST_F(LegacyRequestsTest, ABundleLoadRequestWithoutABundleRaisesInvalidBundleWithoutReportingProgress) {
    std::vector<float> progress;
    // The constructor does not throw for a missing bundle; the failure is kept in the request and
    // raised by MoveNext.
    AssetBundleLoadRequest request("missing-pack", Folder(), [&](float value) { progress.push_back(value); });
    EXPECT_FALSE(request.AssetBundle());
    EXPECT_TRUE(request.CheckError());
    try {
        request.MoveNext();
        FAIL() << "no exception";
    } catch (const AssetBundleNetworkException& error) {
        EXPECT_STREQ(error.what(), "Invalid Bundle: missing-pack");
    }
    EXPECT_TRUE(progress.empty());
}

TEST_F(LegacyRequestsTest, AnAssetLoadRequestRunsUntilTheAssetIsLoadedAFrameLater) {
    const auto bundle = Bundle("game-pack", {"Level"});
    AssetLoadRequest<Descriptor> request(bundle, "Level");
    EXPECT_FALSE(request.IsLoadAssetAsyncFinished());
    EXPECT_TRUE(request.MoveNext());
    EXPECT_FALSE(request.Asset());
    Step();
    EXPECT_FALSE(request.MoveNext());
    ASSERT_TRUE(request.Asset());
    EXPECT_EQ(request.Asset()->title, "game-pack:Level");

    // The load itself succeeds, but the cached asset is a Descriptor, so the typed result is null
    // rather than an error.
    AssetLoadRequest<platform::TextAsset> wrongType(bundle, "Level");  // loaded before: done at once
    EXPECT_FALSE(wrongType.MoveNext());
    EXPECT_FALSE(wrongType.Asset());
}

TEST_F(LegacyRequestsTest, AnAssetLoadRequestRefusesABundleThatIsNullOrUnloaded) {
    const auto unloaded = Bundle("game-pack", {"Level"});
    unloaded->Unload(true);
    // The local pointer keeps the unloaded bundle object alive, so the second case passes a
    // non-null pointer whose content is gone. Both cases give the same message, which quotes the
    // asset name and not the bundle name.
    for (const auto& bundle : {std::shared_ptr<platform::AssetBundle>(), unloaded}) {
        try {
            AssetLoadRequest<Descriptor> request(bundle, "Level");
            FAIL() << "no exception";
        } catch (const InvalidAssetBundleException& error) {
            EXPECT_STREQ(error.what(), "Invalid AssetBundle \"Level\" is null");
        }
    }
}

TEST_F(LegacyRequestsTest, ASceneLoadRequestRunsUntilTheSceneHasLoaded) {
    engine().Scenes().Register("Forest", [](platform::SceneBuilder&) {});
    SceneLoadRequest request("Forest", true);
    EXPECT_TRUE(request.MoveNext());
    EXPECT_FALSE(request.IsLoadSceneAsyncFinished());
    Step();
    EXPECT_FALSE(request.MoveNext());
    EXPECT_NE(engine().GetSceneManager().GetSceneByName("Forest"), nullptr);

    // Here MoveNext ends the request without an exception; the engine log is where the failure
    // shows.
    SceneLoadRequest unknown("NoSuchScene", false);  // refused by the engine at once
    EXPECT_FALSE(unknown.MoveNext());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "NoSuchScene"));
}

TEST_F(LegacyRequestsTest, StepEachFrameAdvancesARequestOncePerFrame) {
    auto request = std::make_shared<AssetLoadRequest<Descriptor>>(Bundle("game-pack", {"Level"}), "Level");
    auto outcome = std::make_shared<Outcome>();
    // StartCoroutine runs the routine up to its first wait before it returns, so the request has
    // already been advanced once here. The next frame advances it again before the load completes,
    // and the frame after that sees the finished load and ends the routine.
    Worker().StartCoroutine(Catching(StepEachFrame(request), outcome));
    EXPECT_FALSE(outcome->ended);
    Step();  // the routine steps before the load completes in this frame
    EXPECT_FALSE(outcome->ended);
    EXPECT_TRUE(request->IsLoadAssetAsyncFinished());
    Step();
    EXPECT_TRUE(outcome->ended);
    EXPECT_TRUE(request->Asset());
}

// The counter is held by reference across the waits, so it must outlive the routine. It reads 1
// after the start, 2 after one frame, and 3 just before the throw.
platform::Routine FailAfterTwoFrames(int& steps) {
    ++steps;
    co_await platform::NextFrame();
    ++steps;
    co_await platform::NextFrame();
    ++steps;
    throw std::runtime_error("loader broke");
}

TEST_F(LegacyRequestsTest, TheCoroutineWrapperKeepsTheErrorThatEndsItsRoutineUntilChecked) {
    int steps = 0;
    Coroutine coroutine(FailAfterTwoFrames(steps));
    platform::Component& worker = Worker();
    auto outcome = std::make_shared<Outcome>();
    worker.StartCoroutine(Catching(coroutine.Start(worker), outcome));
    EXPECT_EQ(steps, 1);
    Step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(coroutine.HasError());
    Step(2);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(coroutine.HasError());
    EXPECT_TRUE(outcome->ended);
    EXPECT_FALSE(outcome->error);  // the error did not leave the wrapper
    // HasError only reports the stored exception, while CheckError rethrows it with its original
    // type.
    EXPECT_THROW(coroutine.CheckError(), std::runtime_error);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Exception in routine"));

    auto second = std::make_shared<Outcome>();  // the wrapped routine runs once
    // No frame is stepped after this second start, so the wrapper must end within StartCoroutine,
    // and the unchanged counter shows that the routine's body did not run again.
    worker.StartCoroutine(Catching(coroutine.Start(worker), second));
    EXPECT_TRUE(second->ended);
    EXPECT_EQ(steps, 3);
}

TEST_F(LegacyRequestsTest, TheCoroutineWrapperOfARoutineThatEndsWellHasNoError) {
    int steps = 0;
    // The counter is a parameter, not a capture: a coroutine's frame keeps its parameters, but
    // captures live in the lambda object. This lambda is a temporary that is gone before the first
    // resume, so a captured reference would be read from a destroyed object.
    Coroutine coroutine([](int& count) -> platform::Routine {
        ++count;
        co_await platform::NextFrame();
        ++count;
    }(steps));
    platform::Component& worker = Worker();
    worker.StartCoroutine(coroutine.Start(worker));
    Step(2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(coroutine.HasError());
    EXPECT_NO_THROW(coroutine.CheckError());
}

}  // namespace
}  // namespace bundles::testing
