/*
 * Runs scene loads and unloads through the bundle manager, nearly all under the label "Mixed", and
 * compares what the tasks yield with the engine's scene list and the warnings logged. The manager
 * keeps its own record of loaded scenes, and most tests probe where that record and the engine
 * must agree. Calls return tasks, which advance as Run steps engine frames. GoogleTest builds the
 * fixture anew for each test, so no scene or count carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleTest.h"

namespace bundles::testing {
namespace {

using platform::LoadSceneMode;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::Le;

constexpr logger::Level kWarning = logger::Level::Warning;

class BundleScenes : public ContentBundleTest {
protected:
    platform::Task<bool> Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive, ProgressCallback progress = {}) {
        return Manager().LoadAddressableScene("Mixed", name, mode, std::move(progress));
    }
    platform::Task<bool> Unload(const std::string& name) { return Manager().UnLoadAddressableScene("Mixed", name); }
};

TEST_F(BundleScenes, LoadsReportingProgressThenUnloads) {
    std::vector<float> progress;
    // The callback writes to a local by reference, so the load has to finish before this scope
    // ends; Run sees to that.
    ASSERT_TRUE(Run(Load("Level", LoadSceneMode::Additive, [&](float fraction) { progress.push_back(fraction); })));
    EXPECT_TRUE(SceneLoaded("Level"));
    ASSERT_FALSE(progress.empty());
    // Each also passes on an empty list, and back() needs an element, hence the check for
    // emptiness before both.
    EXPECT_THAT(progress, Each(AllOf(Ge(0.0f), Le(1.0f))));
    EXPECT_EQ(progress.back(), 1.0f);

    ASSERT_TRUE(Run(Unload("Level")));
    EXPECT_FALSE(SceneLoaded("Level"));
    // Loading again shows that the manager dropped its own record as well; a stale one would
    // refuse the name.
    EXPECT_TRUE(Run(Load("Level"))) << "an unloaded scene loads again";
}

TEST_F(BundleScenes, ASceneNameIsRefusedWhileLoadingAndOnceLoaded) {
    platform::Task<bool> first = Load("Level");
    platform::Task<bool> whileLoading = Load("Level");
    // No frame has been stepped yet, so the refusal has to be complete when the call returns,
    // while the first load is still pending.
    ASSERT_TRUE(whileLoading.IsDone());
    EXPECT_FALSE(whileLoading.Result());
    EXPECT_TRUE(Logged(kWarning, "The scene : Level from : Mixed is already loaded"));

    EXPECT_TRUE(Run(first)) << "the first load is unaffected";
    EXPECT_FALSE(Run(Load("Level")));
    int levels = 0;
    // Each match adds 1, so a second copy of the scene would give 2; a lookup by name could not
    // tell one from two.
    for (const platform::Scene* scene : engine().GetSceneManager().AllScenes()) levels += scene->Name() == "Level";
    EXPECT_EQ(levels, 1);
}

TEST_F(BundleScenes, RefusalsYieldFalseWithAWarning) {
    const struct {
        // Calls are held as functions so that each starts inside the loop rather than while the
        // table is built. "Level" is a real scene, but the config of "Cards" does not list it.
        std::function<platform::Task<bool>()> call;
        std::string warning;
    } cases[] = {
        {[this] { return Unload("Other"); }, "The scene : Other from : Mixed is already unloaded"},
        {[this] { return Load("Nope"); }, "No scene with name: Nope in bundle : Mixed"},
        {[this] { return Manager().LoadAddressableScene("Cards", "Level", LoadSceneMode::Additive, {}); },
         "No scene with name: Level in bundle : Cards"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Run(c.call())) << c.warning;
        EXPECT_TRUE(Logged(kWarning, c.warning)) << c.warning;
    }
    EXPECT_FALSE(SceneLoaded("Level"));
}

TEST_F(BundleScenes, ASingleModeLoadAnywhereForgetsEveryScene) {
    ASSERT_TRUE(Run(Load("Level")));
    // This load goes straight to the engine and bypasses the bundle manager, whose record of
    // "Level" must be dropped all the same.
    ASSERT_TRUE(Run(platform::ToTask(engine().GetSceneManager().LoadSceneAsync("Other"))));
    EXPECT_TRUE(Run(Load("Level"))) << "not refused as already loaded";

    ASSERT_TRUE(Run(Load("Other", LoadSceneMode::Single)));
    EXPECT_FALSE(Run(Unload("Other"))) << "a single-mode load forgets itself too";
    EXPECT_TRUE(Logged(kWarning, "The scene : Other from : Mixed is already unloaded"));
}

TEST_F(BundleScenes, AFailedLoadCanBeTriedAgain) {
    // A recipe that throws surfaces as an exception from the task, not as false. The fixture's
    // counter goes from 0 to 1 before the throw, so the second build succeeds, provided the
    // manager kept no record of the failed load.
    EXPECT_THAT(ErrorOf<std::exception>(Load("Flaky")), HasSubstr("the recipe broke"));
    EXPECT_TRUE(Run(Load("Flaky")));
    EXPECT_TRUE(SceneLoaded("Flaky"));
}

TEST_F(BundleScenes, UnloadingAllScenesTakesThoseOfEveryLabel) {
    ASSERT_TRUE(Run(Load("Level")));
    ASSERT_TRUE(Run(Load("Other")));
    // "Cards" has no scenes and both loaded ones belong to "Mixed", so the label given does not
    // narrow what is unloaded.
    EXPECT_TRUE(Run(Manager().UnLoadAllAddressableScenes("Cards")));
    EXPECT_FALSE(SceneLoaded("Level"));
    EXPECT_FALSE(SceneLoaded("Other"));
    EXPECT_FALSE(Run(Unload("Level")));
}

}  // namespace
}  // namespace bundles::testing
