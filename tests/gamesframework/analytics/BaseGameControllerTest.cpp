/*
 * Checks what the game controller base logs when a game is played or left, and what it does to the
 * sound when it is destroyed. The fixture builds the audio manager, a sound table and the
 * controller in that order, since the later two are injected with the first. Init or
 * InitializeGame sets the two names of a line and the subclass supplies the origin at its end.
 * Pausing and resuming go through the engine, as they would in a running game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsTest.h"
#include "gamesframework/analytics/BaseGameController.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/FrameworkFakes.h"

namespace gamesframework::testing::analytics {
namespace {

using ::testing::ElementsAre;

class MenuGameController : public BaseGameController {
public:
    using BaseGameController::LogPlayed;
    // Declaring this override hides the base overload that takes a level name; the using
    // declaration brings it back and makes it public for the tests.
    void LogPlayed() override { LogPlayed("menu-level"); }

protected:
    std::string origin() const override { return "menu"; }
};

// A sound manager with one table ("beep"), and a controller injected with it before it wakes.
class BaseGameControllerTest : public AnalyticsTest {
protected:
    // Each object stays inactive until Construct has run, because an active one would wake its
    // component as soon as it is added, before its dependencies are set.
    BaseGameControllerTest() {
        platform::GameObject& audioObject = platform::GameObject::Create("Audio");
        audioObject.SetActive(false);
        audioObject.AddComponent<platform::AudioListener>();
        audio = &audioObject.AddComponent<AudioManager>();
        audio->Construct(logger, localization);
        audioObject.SetActive(true);

        platform::GameObject& tableObject = platform::GameObject::Create("Sounds");
        tableObject.SetActive(false);
        auto& table = tableObject.AddComponent<AudioDataCollection>();
        table.Sounds = {AudioData("beep", Clip("beep"))};
        table.Construct(*audio);
        tableObject.SetActive(true);

        platform::GameObject& controllerObject = platform::GameObject::Create("Game");
        controllerObject.SetActive(false);
        controller = &controllerObject.AddComponent<MenuGameController>();
        controller->Construct(*audio, logger);
        controllerObject.SetActive(true);
        // Drops whatever the setup logged, so a test sees its own lines.
        TakeInfoLines();
    }

    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name) { return platform::AudioClip::Create(name, 60000, 1, 1000); }

    NoLocalization localization;
    // Neither pointer owns its component. Both belong to their game objects and must not be used
    // once those are destroyed.
    AudioManager* audio = nullptr;
    MenuGameController* controller = nullptr;
};

TEST_F(BaseGameControllerTest, PlayAndExitLinesCarryTheNamesAndTheOrigin) {
    controller->Init("coloring_book", "animals", true);
    EXPECT_TRUE(TakeInfoLines().empty());  // Init reports nothing by itself
    // Without arguments the names from Init are used. The call with arguments replaces them, which
    // is why the exit line below says "memory farm".
    controller->InitializeGame();
    controller->InitializeGame("memory", "farm");
    // Reported as an exit; the level name does not appear in the line.
    controller->LogPlayed("level-7");
    EXPECT_THAT(TakeInfoLines(), ElementsAre(kHookTag + "LogPlayGame: coloring_book animals menu",
                                             kHookTag + "LogPlayGame: memory farm menu", kHookTag + "LogExitGame: memory farm menu"));
}

// The names from Init are kept over the pause, so the play line after it matches the exit line.
TEST_F(BaseGameControllerTest, PauseReportsExitAndResumeReportsPlay) {
    controller->Init("piano", "classic", false);
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_THAT(TakeInfoLines(), ElementsAre(kHookTag + "LogExitGame: piano classic menu", kHookTag + "LogPlayGame: piano classic menu"));
}

TEST_F(BaseGameControllerTest, BeforeInitPauseAndResumeReportNothing) {
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_TRUE(TakeInfoLines().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u);

    // Passing both names does not stand in for Init.
    controller->InitializeGame("piano", "classic");  // a direct call is told why nothing is reported
    EXPECT_TRUE(TakeInfoLines().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "BaseGameController.LogPlayGame: Init has not run"));
}

TEST_F(BaseGameControllerTest, DestructionStopsTheMusicAndEverySoundAndClearsTheClips) {
    audio->PlayBackgroundMusic(Clip("theme"));
    platform::AudioSource* effect = audio->Play("beep", false, 1.0f);
    ASSERT_NE(effect, nullptr);
    Step(3);
    // Both sounds must really be playing here, or the checks after the destruction would pass
    // without proving anything.
    ASSERT_TRUE(audio->IsBackgroundMusicPlaying());
    ASSERT_TRUE(audio->SoundPlaying());

    // Destruction takes effect in the next frame, hence the Step. The audio manager itself lives
    // on, so its sources can still be read afterwards.
    platform::Object::Destroy(&controller->GetGameObject());
    Step();
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    EXPECT_FALSE(audio->SoundPlaying());
    EXPECT_EQ(audio->BackgroundAudioSource()->Clip(), nullptr);
    EXPECT_EQ(effect->Clip(), nullptr);
}

// The reverse order, as can happen when a scene is torn down: the controller still refers to a
// manager that is gone and has to notice this before it stops any sound.
TEST_F(BaseGameControllerTest, DestructionAfterTheSoundManagerIsGoneTouchesNothing) {
    platform::Object::Destroy(&audio->GetGameObject());
    Step();
    platform::Object::Destroy(&controller->GetGameObject());
    Step();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace gamesframework::testing::analytics
