/*
 * Drives the scene manager frame by frame through launch, scene changes, back presses, reloads and
 * closing, and checks the journal order, the history, the back button, the loading screen and the
 * logs. A change has two phases: IsChangingScenes holds while scenes are swapped, then the loading
 * screen fades out, and only after that is the task done. Some tests stop between these phases, so
 * waiting for the manager and finishing the task are not interchangeable. Tests that look at a
 * single action clear the journal just before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFlowTest.h"
#include "platform/assets/AudioClip.h"

namespace gamesframework::testing::sceneflow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

TEST_F(SceneFlowTest, LoaderOpensTheInstallerThenTheFirstSceneBelowTheInstallerScene) {
    LoadEntry();
    Step();  // the loader starts
    EXPECT_THAT(backButton.calls, ElementsAre("Hide"));
    // Guards the iterator range below, which would run past the end with fewer than three calls.
    ASSERT_GE(loadingScreen.calls.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(loadingScreen.calls.begin(), loadingScreen.calls.begin() + 3),
                ElementsAre("SetActive true", StartsWith("SetOpacity 1"), "ShowIndicator"));

    ASSERT_TRUE(StepUntil([this] { return manager->CurrentScene() == "A" && Settled(); }));
    EXPECT_THAT(JournalOf({".loaded"}), ElementsAre("Installer.loaded", "A.loaded"));
    const platform::Scene* installer = engine().GetSceneManager().GetSceneByName("Installer");
    EXPECT_EQ(installer->GetContainer()->Parent(), entry->GetContainer());
    EXPECT_EQ(engine().GetSceneManager().GetSceneByName("A")->GetContainer()->Parent(), installer->GetContainer())
        << "the game's scenes see the installer scene's bindings";
    EXPECT_TRUE(backButton.visible);
    EXPECT_TRUE(manager->CurrentSceneHasBackButton());
    EXPECT_THAT(manager->SceneStack(), IsEmpty());
}

TEST_F(SceneFlowTest, ChangeAskedForWhileAnotherRunsIsRefused) {
    Launch();
    platform::Task<bool> first = manager->LoadGameScene("B", true, false);
    platform::Task<bool> second = manager->LoadGameScene("C", true, false);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result());
    // The history holds A as soon as the first change is asked for; the refused one adds nothing.
    EXPECT_EQ(manager->SceneStack(), (std::vector<SceneHistoryInfo>{{"A", false}}));

    ASSERT_TRUE(Finish(first));
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(manager->CurrentScene(), "B");
    EXPECT_FALSE(Loaded("C"));
    EXPECT_EQ(manager->SceneStack().size(), 1u);
}

TEST_F(SceneFlowTest, ChangeAskedForDuringTheFadeOutStartsAtOnce) {
    Launch();
    platform::Task<bool> first = manager->LoadGameScene("B", true, false);
    // Stops in the gap where B is loaded but the first task still waits for the fade-out; from
    // here on a new change is accepted.
    ASSERT_TRUE(StepUntil([this] { return !manager->IsChangingScenes(); }));
    ASSERT_FALSE(first.IsDone()) << "the first change should still be fading out";
    EXPECT_TRUE(Loaded("B"));

    platform::Task<bool> second = manager->LoadGameScene("C", true, false);
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(manager->IsChangingScenes());
    EXPECT_EQ(manager->SceneStack(), (std::vector<SceneHistoryInfo>{{"A", false}, {"B", false}}));

    ASSERT_TRUE(Finish(first));
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(loadingScreen.active) << "the first change switches the screen off at its own end";
    EXPECT_FALSE(second.IsDone());

    ASSERT_TRUE(Finish(second));
    EXPECT_TRUE(second.Result());
    EXPECT_EQ(manager->CurrentScene(), "C");
    EXPECT_TRUE(Loaded("C"));
    EXPECT_FALSE(Loaded("B"));
}

// saveHistory is about the scene being left, not the one named in scene: going from B to C without
// it keeps B out of the history.
struct SceneChange {
    std::string scene;
    bool saveHistory;
    bool hideBackButton;
};

// A walk through scenes followed by one back press. changes must not be empty, since the test
// takes the scene it leaves from the last entry.
struct BackCase {
    std::string name;
    std::vector<SceneChange> changes;  // after the first scene "A"
    std::string returnsTo;
    bool buttonVisible;
    std::vector<SceneHistoryInfo> historyLeft;

    // Lets a failed test print the case name in place of the raw bytes of the struct.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

class SceneFlowBackTest : public SceneFlowTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SceneFlowBackTest, BackRunsTheSceneListenersThenReturnsThroughTheHistory) {
    const BackCase& c = GetParam();
    Launch();
    for (const SceneChange& change : c.changes) ASSERT_TRUE(Change(change.scene, change.saveHistory, change.hideBackButton));
    const std::string left = c.changes.back().scene;
    journal.clear();

    PressBack();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(JournalOf({".back1", ".back2"}), ElementsAre(left + ".back1", left + ".back2"));
    // The order is part of the check: the scene being left is unloaded before the one returned to
    // is loaded.
    EXPECT_THAT(JournalOf({".loaded", ".unloaded"}), ElementsAre(left + ".unloaded", c.returnsTo + ".loaded"));
    EXPECT_EQ(manager->CurrentScene(), c.returnsTo);
    EXPECT_EQ(backButton.visible, c.buttonVisible);
    EXPECT_EQ(manager->CurrentSceneHasBackButton(), c.buttonVisible);
    EXPECT_EQ(manager->SceneStack(), c.historyLeft);
}

// In the second case the walk A, B, C leaves A and B in the history; back takes B off, shows it
// with its button still hidden, and A remains. In the third, going from B to C saves nothing, so
// the history holds only A, and back skips B and empties it.
INSTANTIATE_TEST_SUITE_P(
    SceneFlow, SceneFlowBackTest,
    ::testing::Values(BackCase{"SavedSceneWithItsButtonShown", {{"B", true, false}}, "A", true, {}},
                      BackCase{"SceneThatHidTheButtonComesBackHidden", {{"B", true, true}, {"C", true, false}}, "B", false, {{"A", false}}},
                      BackCase{"SceneLoadedWithoutHistoryIsSkipped", {{"B", true, false}, {"C", false, false}}, "A", true, {}}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

TEST_F(SceneFlowTest, BackDuringAChangeWithHistoryIsIgnored) {
    Launch();
    ASSERT_TRUE(Change("B", true, false));
    platform::Task<bool> change = manager->LoadGameScene("C", true, false);
    Step();
    // With no change under way the press would be an ordinary one that goes back, and the test
    // would prove nothing.
    ASSERT_TRUE(manager->IsChangingScenes());

    PressBack();
    ASSERT_TRUE(Finish(change));
    EXPECT_TRUE(change.Result());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager->CurrentScene(), "C");
    EXPECT_EQ(manager->SceneStack(), (std::vector<SceneHistoryInfo>{{"A", false}, {"B", false}}));
    EXPECT_THAT(closeUrls, IsEmpty());
}

TEST_F(SceneFlowTest, ReloadShowsTheButtonAgainAndKeepsTheHistory) {
    Launch();
    ASSERT_TRUE(Change("B", true, false));
    backButton.Hide();  // the game hid it
    journal.clear();

    platform::Task<bool> reload = manager->ReloadCurrentScene();
    ASSERT_TRUE(Finish(reload));
    EXPECT_TRUE(reload.Result());
    // The same scene is unloaded before it is loaded again.
    EXPECT_THAT(JournalOf({".loaded", ".unloaded"}), ElementsAre("B.unloaded", "B.loaded"));
    EXPECT_TRUE(backButton.visible);
    EXPECT_EQ(manager->SceneStack(), (std::vector<SceneHistoryInfo>{{"A", false}}));
}

TEST_F(SceneFlowTest, PreviousSceneWithEmptyHistoryIsAnErrorThatLeavesTheManagerFree) {
    Launch();
    platform::Task<bool> previous = manager->LoadPreviousScene();
    ASSERT_TRUE(previous.IsDone());
    EXPECT_FALSE(previous.Result());
    EXPECT_TRUE(Logs().Logged(logger::Level::Error, "history is empty"));
    EXPECT_FALSE(manager->IsChangingScenes());
    EXPECT_FALSE(loadingScreen.active);
    // A manager still marked as changing would refuse this.
    EXPECT_TRUE(Change("B", true, false));
}

// The parameter names the installer scene; an empty one runs the game without it.
class SceneFlowCloseTest : public SceneFlowTest, public ::testing::WithParamInterface<std::string> {};

// The last game scene stays until the next message, unless it hangs below the installer scene,
// which goes on closing.
TEST_P(SceneFlowCloseTest, BackOnEmptyHistoryClosesTheGame) {
    installerScene = GetParam();
    Launch();
    EXPECT_EQ(Loaded("Installer"), !installerScene.empty());
    journal.clear();

    PressBack();
    ASSERT_TRUE(StepUntil([this] { return !closeUrls.empty(); }));
    EXPECT_THAT(closeUrls, ElementsAre(kReturnUrl));
    EXPECT_THAT(JournalOf({".back1", ".back2"}), ElementsAre("A.back1", "A.back2"));
    EXPECT_FALSE(Loaded("Installer"));
    // With an installer scene, A goes down with it and no scene is current; without one, A stays
    // loaded and current.
    EXPECT_EQ(Loaded("A"), installerScene.empty());
    EXPECT_EQ(manager->CurrentScene(), installerScene.empty() ? "A" : "");
    EXPECT_FALSE(Logs().Any(logger::Level::Warning)) << "nothing is unloaded that was not loaded";

    // A second press tells whether A's listeners are still attached: they answer only where A
    // stayed loaded.
    journal.clear();
    PressBack();
    Step();
    EXPECT_EQ(JournalOf({".back1", ".back2"}).empty(), !installerScene.empty()) << "an unloaded scene's back listeners go with it";
}

// The button shows once the loading screen is up, so it can be pressed while the first scene loads.
// The close ends as one pressed after the load, once, whatever more presses come meanwhile.
TEST_P(SceneFlowCloseTest, BackDuringTheFirstSceneLoadClosesOnceTheLoadHasEnded) {
    installerScene = GetParam();
    LoadEntry();
    Audio().RegisterAudioDataCollectionBgm(platform::AudioClip::Create("theme", 44100 * 60, 1, 44100), 0.5f, 1.0f);
    // HoldsScene is already true while a scene loads, so this can stop in the middle of A's load
    // and not just after it.
    ASSERT_TRUE(StepUntil([this] { return bundleManager.HoldsScene("A"); }));
    ASSERT_TRUE(manager->IsChangingScenes()) << "the back press should come while the first scene loads";
    // changingAtClose and installerLoadedAtClose start at the values the test rejects, so they
    // pass only if the handler has set them.
    bool changingAtClose = true;
    bool aLoadedAtClose = false;
    bool installerLoadedAtClose = true;
    // Records the state at the moment of the first close; later calls are only counted, so they
    // cannot overwrite it.
    handler->SetOnCloseGame([&](const std::string& url) {
        closeUrls.push_back(url);
        if (closeUrls.size() > 1) return;
        changingAtClose = manager->IsChangingScenes();
        aLoadedAtClose = Loaded("A");
        installerLoadedAtClose = Loaded("Installer");
    });

    PressBack();
    Step();
    PressBack();
    ASSERT_TRUE(StepUntil([this] { return !closeUrls.empty(); }));
    EXPECT_FALSE(changingAtClose);
    EXPECT_EQ(aLoadedAtClose, installerScene.empty()) << "the first scene closes as it does after its load";
    EXPECT_FALSE(installerLoadedAtClose);

    ASSERT_TRUE(Settle());
    // Leaves time for a second close or a late load to show up.
    Step(10);
    EXPECT_THAT(closeUrls, ElementsAre(kReturnUrl));
    EXPECT_EQ(Loaded("A"), installerScene.empty()) << "nothing of the game loads after the close";
    EXPECT_FALSE(Loaded("Installer"));
    EXPECT_FALSE(Audio().IsBackgroundMusicPlaying()) << "a closed game starts no music";
}

TEST_F(SceneFlowTest, ChangeAskedForOnceTheGameClosesIsRefused) {
    Launch();
    PressBack();
    // The close is under way but not finished here, which is the state in which new changes must
    // be turned down.
    ASSERT_THAT(closeUrls, IsEmpty()) << "the installer scene should still be unloading";
    for (platform::Task<bool> change : {manager->LoadGameScene("B", true, false), manager->ReloadCurrentScene()}) {
        ASSERT_TRUE(change.IsDone());
        EXPECT_FALSE(change.Result());
    }
    ASSERT_TRUE(StepUntil([this] { return !closeUrls.empty(); }));
    Step(10);
    EXPECT_FALSE(Loaded("A"));
    EXPECT_FALSE(Loaded("B"));
    EXPECT_FALSE(manager->IsChangingScenes());
}

// The names are spelled out because a test name must not be empty, while one of the parameters is.
INSTANTIATE_TEST_SUITE_P(SceneFlow, SceneFlowCloseTest, ::testing::Values("Installer", ""),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? std::string("WithoutInstallerScene") : std::string("WithInstallerScene");
                         });

TEST_F(SceneFlowTest, GameWithoutConfigAsksTheContentLayerForNoSceneAndClosesWithAnEmptyReturnUrl) {
    config = nullptr;
    installerScene = "";
    LoadEntry();
    Step(3);  // the loader starts and asks for the first scene
    ASSERT_TRUE(StepUntil([this] { return Settled(); })) << "the loading screen still goes away";
    EXPECT_TRUE(manager->IsEntryScene());
    // RecipeBundleManager writes this warning for a name that is not registered, which shows that
    // the request got as far as the content layer.
    EXPECT_TRUE(Logs().Logged(logger::Level::Warning, "no scene '' of ''"));

    // No stepping is needed: with no installer scene to unload, the close is reported within the
    // press.
    PressBack();
    EXPECT_THAT(closeUrls, ElementsAre(""));
}

// loads says whether firstScene is expected to end up loaded; the music must start either way.
struct MusicCase {
    std::string firstScene;
    bool loads;

    friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.firstScene; }
};

class SceneFlowMusicTest : public SceneFlowTest, public ::testing::WithParamInterface<MusicCase> {
protected:
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
        return platform::AudioClip::Create(name, 44100 * 60, 1, 44100);
    }
    const platform::AudioClip* Music() { return Audio().BackgroundAudioSource()->Clip().get(); }
};

TEST_P(SceneFlowMusicTest, TheFirstChangeOfALaunchStartsTheCurrentMusicWhateverItsResult) {
    config->gameEntryScene = ScenePicker{GetParam().firstScene, ""};
    LoadEntry();
    const auto theme = Clip("theme");
    Audio().RegisterAudioDataCollectionBgm(theme, 0.5f, 1.0f);
    // A scene that cannot be loaded still becomes the current one by name, so this wait ends in
    // both cases.
    ASSERT_TRUE(StepUntil([this] { return manager->CurrentScene() == GetParam().firstScene && !manager->IsChangingScenes(); }));
    ASSERT_TRUE(loadingScreen.active) << "the first change should still be fading out";
    // The music waits for the end of the fade-out, so a further frame in this phase must not start
    // it.
    Step();
    EXPECT_FALSE(Audio().IsBackgroundMusicPlaying());

    ASSERT_TRUE(Settle());
    Step();
    EXPECT_EQ(Loaded(GetParam().firstScene), GetParam().loads);
    EXPECT_TRUE(Audio().IsBackgroundMusicPlaying());
    EXPECT_EQ(Music(), theme.get());

    Audio().RegisterAudioDataCollectionBgm(Clip("other"), 0.5f, 1.0f);
    ASSERT_TRUE(Change("B", true, false));
    Step();
    EXPECT_EQ(Music(), theme.get()) << "only the launch's first change starts the music";
}

INSTANTIATE_TEST_SUITE_P(SceneFlow, SceneFlowMusicTest, ::testing::Values(MusicCase{"A", true}, MusicCase{"Missing", false}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return info.param.firstScene; });

TEST_F(SceneFlowTest, AnInstallerSceneThatFailsWithAnErrorDoesNotStopTheOpening) {
    installerScene = "Broken";
    Launch();
    EXPECT_TRUE(Loaded("A"));
    // This error is looked for in the platform log, not in the recorded logger that Logs reads.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "installer scene 'Broken' failed"));
}

TEST_F(SceneFlowTest, FailingSceneLoadReachesTheAwaiterAndLeavesTheFlowWorking) {
    Launch();
    platform::Task<bool> broken = manager->LoadGameScene("Broken", true, false);
    // The swap has ended with an error, but the task holds it back until the loading screen has
    // faded out.
    ASSERT_TRUE(StepUntil([this] { return !manager->IsChangingScenes(); }));
    EXPECT_FALSE(broken.IsDone()) << "the loading screen still fades out";
    EXPECT_TRUE(loadingScreen.active);

    ASSERT_TRUE(Finish(broken));
    EXPECT_THROW(broken.Result(), std::runtime_error);
    EXPECT_FALSE(loadingScreen.active);
    EXPECT_TRUE(Logs().Logged(logger::Level::Error, "'Broken' failed: the recipe broke"));

    // The failed change had saved A in the history, so back still finds its way there.
    PressBack();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager->CurrentScene(), "A");
    EXPECT_TRUE(Loaded("A"));
    EXPECT_TRUE(backButton.visible);
    EXPECT_TRUE(Change("B", true, false));
}

TEST_F(SceneFlowTest, FailingUnloadIsLoggedAndTheNextSceneStillLoads) {
    Launch();
    bundleManager.failUnloads = true;
    platform::Task<bool> change = manager->LoadGameScene("B", true, false);
    // A failing unload costs only a log entry: the change goes on to B and its result is true.
    ASSERT_TRUE(Finish(change));
    EXPECT_TRUE(change.Result());
    EXPECT_EQ(manager->CurrentScene(), "B");
    EXPECT_TRUE(Loaded("B"));
    EXPECT_TRUE(Logs().Logged(logger::Level::Error, "unloading scene 'A' failed: the unload broke"));
    EXPECT_TRUE(Settled());
}

}  // namespace
}  // namespace gamesframework::testing::sceneflow
