/*
 * Drives a RecipeBundleManager against the test engine and checks that scene loads and unloads
 * match what the engine and the manager each report. The fixture registers recipes and wraps the
 * manager's calls, whose tasks are carried forward by stepping frames. A refused request finishes
 * with false plus a logged warning, and these cases run through one parameterized test fed by a
 * table of set-up and action callbacks. Errors from a broken recipe or a failed asset fetch travel
 * inside the task and surface when its result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFlowTest.h"
#include "platform/assets/Sprite.h"

namespace gamesframework::testing::sceneflow {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::Le;

// Scenes "Level" and "Other" with one object each, and "Broken", whose recipe throws.
// Public, so the refusal cases below can drive it.
class SceneFlowRecipeBundleManager : public platform::testing::EngineTest {
public:
    using EngineTest::engine;
    using EngineTest::Step;

    SceneFlowRecipeBundleManager() {
        manager.Construct(log_.logger);
        for (const char* name : {"Level", "Other"}) {
            // The capture copies the pointer, which points at a string literal, so the name stays
            // valid when the recipe runs after this loop has ended.
            engine().Scenes().Register(name, [name](platform::SceneBuilder& builder) { builder.CreateObject(name); });
        }
        engine().Scenes().Register("Broken", [](platform::SceneBuilder&) { throw std::runtime_error("the recipe broke"); });
    }

    // Only starts the load; the caller steps frames through Finish or Run before relying on the
    // result.
    platform::Task<bool> Load(const std::string& name, const std::string& label = "pack", bundles::ProgressCallback progress = {}) {
        return manager.LoadAddressableScene(label, name, platform::LoadSceneMode::Additive, std::move(progress));
    }
    platform::Task<bool> Unload(const std::string& name) { return manager.UnLoadAddressableScene("pack", name); }
    template <class T>
    bool Finish(const platform::Task<T>& task) {
        // Gives up after ten frames, so a task that never completes fails the test instead of
        // hanging it. A task that is done on arrival costs no frame.
        for (int frame = 0; frame < 10 && !task.IsDone(); ++frame) Step();
        return task.IsDone();
    }
    // The short circuit keeps Result from being read on a task that ran out of frames.
    bool Run(const platform::Task<bool>& task) { return Finish(task) && task.Result(); }
    bool Loaded(const std::string& name) { return engine().GetSceneManager().GetSceneByName(name) != nullptr; }
    const RecordingDestination& Logs() const { return *log_.destination; }

    bundles::RecipeBundleManager manager;
    // Holds loads that a case leaves in flight. Declared after the manager, so these tasks are
    // destroyed before it.
    std::vector<platform::Task<bool>> pending;

private:
    RecordingLogger log_;
};

TEST_F(SceneFlowRecipeBundleManager, LoadsReportingProgressThenUnloads) {
    std::vector<float> progress;
    ASSERT_TRUE(Run(Load("Level", "pack", [&](float fraction) { progress.push_back(fraction); })));
    EXPECT_TRUE(Loaded("Level"));
    EXPECT_TRUE(manager.HoldsScene("Level"));
    ASSERT_FALSE(progress.empty());
    EXPECT_THAT(progress, Each(AllOf(Ge(0.0f), Le(1.0f))));
    EXPECT_EQ(progress.back(), 1.0f);

    ASSERT_TRUE(Run(Unload("Level")));
    EXPECT_FALSE(Loaded("Level"));
    EXPECT_FALSE(manager.HoldsScene("Level"));
    EXPECT_TRUE(Run(Load("Level"))) << "an unloaded scene loads again";
}

// One refused request: setUp may be left empty, act starts the request under test, and name
// becomes the suffix of the test's name.
struct Refusal {
    std::string name;
    std::function<void(SceneFlowRecipeBundleManager&)> setUp;
    std::function<platform::Task<bool>(SceneFlowRecipeBundleManager&)> act;
    std::string warning;

    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // object's raw bytes.
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class SceneFlowRecipeBundleRefusal : public SceneFlowRecipeBundleManager, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneFlowRecipeBundleRefusal, YieldsFalseWithAWarning) {
    const Refusal& refusal = GetParam();
    if (refusal.setUp) refusal.setUp(*this);
    platform::Task<bool> task = refusal.act(*this);
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task.Result());
    EXPECT_TRUE(Logs().Logged(logger::Level::Warning, refusal.warning)) << "expected a warning with: " << refusal.warning;
}

using Fixture = SceneFlowRecipeBundleManager;

INSTANTIATE_TEST_SUITE_P(
    SceneFlow, SceneFlowRecipeBundleRefusal,
    ::testing::Values(
        Refusal{"UnregisteredScene", {}, [](Fixture& f) { return f.Load("Nowhere"); }, "no scene 'Nowhere'"},
        Refusal{"SceneLoadedAlready", [](Fixture& f) { ASSERT_TRUE(f.Run(f.Load("Level"))); }, [](Fixture& f) { return f.Load("Level"); },
                "'Level' is loaded already"},
        Refusal{"SceneStillLoading", [](Fixture& f) { f.pending.push_back(f.Load("Level")); }, [](Fixture& f) { return f.Load("Level"); },
                "'Level' is loaded already"},
        Refusal{"UnloadOfSceneNeverLoaded", {}, [](Fixture& f) { return f.Unload("Level"); }, "'Level' of 'pack' is not loaded"},
        Refusal{"UnloadOfSceneUnloadedElsewhere",
                [](Fixture& f) {
                    ASSERT_TRUE(f.Run(f.Load("Level")));
                    // Goes straight to the engine's scene manager, past the bundle manager, so the
                    // later Unload has to notice by itself that the scene is gone.
                    f.engine().GetSceneManager().UnloadSceneAsync("Level");
                    f.Step();
                },
                [](Fixture& f) { return f.Unload("Level"); }, "'Level' of 'pack' is not loaded"},
        Refusal{"UnloadWhileLoading", [](Fixture& f) { f.pending.push_back(f.Load("Level")); },
                [](Fixture& f) { return f.Unload("Level"); }, "'Level' is still loading"},
        Refusal{"AssetLoad",
                {},
                [](Fixture& f) { return f.manager.LoadAddressableAsset<platform::Sprite>("pack", "hero"); },
                "no content is available; the asset 'hero' of 'pack'"},
        Refusal{
            "AssetLabelUnload", {}, [](Fixture& f) { return f.manager.UnLoadAddressableAsset("pack"); }, "no assets of 'pack' are loaded"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(SceneFlowRecipeBundleManager, UnloadingALabelLeavesTheScenesOfOtherLabels) {
    ASSERT_TRUE(Run(Load("Level", "pack")));
    ASSERT_TRUE(Run(Load("Other", "extra")));
    EXPECT_TRUE(Run(manager.UnLoadAllAddressableScenes("pack")));
    EXPECT_FALSE(Loaded("Level"));
    EXPECT_TRUE(Loaded("Other"));
}

TEST_F(SceneFlowRecipeBundleManager, ErrorsReachTheAwaiter) {
    platform::Task<bool> broken = Load("Broken");
    ASSERT_TRUE(Finish(broken));
    // The exception the recipe threw is kept in the task and rethrown here, which is why Finish
    // above can still report the task as done.
    EXPECT_THROW(broken.Result(), std::runtime_error);
    EXPECT_FALSE(manager.HoldsScene("Broken")) << "a failed load is forgotten";

    platform::Task<std::shared_ptr<platform::Sprite>> asset = manager.GetAddressableAsset<platform::Sprite>("pack", "hero");
    ASSERT_TRUE(Finish(asset));
    try {
        asset.Result();
        ADD_FAILURE() << "the fetch should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("holds no content"));
    }
}

}  // namespace
}  // namespace gamesframework::testing::sceneflow
