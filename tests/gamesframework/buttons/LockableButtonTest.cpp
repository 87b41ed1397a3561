/*
 * Checks how a lockable button chooses its press sound and when its unlock action joins the
 * listeners of OnUnlockPress. The tests set a sound or an action on an instance made from a
 * template; those that tap it first run a frame, in which the button starts and attaches a pending
 * action. Sounds are counted through the log, while listeners write to a shared journal that shows
 * which of them ran and in what order.
 */
#include <string>
#include <vector>

#include "buttons/ButtonTest.h"

namespace gamesframework::testing::buttons {
namespace {

class ButtonsLockableButtonTest : public ButtonTest {
protected:
    ButtonsLockableButtonTest() {
        RegisterButton<LockableButton>(
            "Bound", [this](LockableButton& button) { button.OnUnlockPress.AddListener([this] { journal.push_back("template"); }); });
    }

    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Runs 12 frames: the effect comes on the 10th, and two more pass before the button takes
    // clicks again, so calls can follow one another directly.
    void Tap(LockableButton& button) {
        Click(button);
        Step(kEffectFrame + 2);
    }

    std::vector<std::string> journal;
};

TEST_F(ButtonsLockableButtonTest, SetSoundIdFallsBackToConfirm) {
    struct Case {
        std::string overrideID;
        std::string sound;
    };
    const Case cases[] = {{"", "confirm"}, {"locked", "locked"}, {"fanfare", "fanfare"}};
    LockableButton& button = Make();
    EXPECT_EQ(button.SoundID(), "confirm");
    for (const Case& c : cases) {
        button.SetSoundID(c.overrideID);
        EXPECT_EQ(button.SoundID(), c.sound) << "override '" << c.overrideID << "'";
        EXPECT_EQ(button.overrideDefaultConfirmID(), "") << "SetSoundID does not store the override";
    }
}

TEST_F(ButtonsLockableButtonTest, TheNextTapPlaysTheSoundSetLast) {
    LockableButton& button = Make();
    Step();
    Tap(button);
    button.SetSoundID(button.LockedSoundID());
    Tap(button);
    button.SetSoundID("");
    Tap(button);
    // The first and third taps play confirm, the second plays the locked sound.
    EXPECT_EQ(Plays("confirm"), 2u);
    EXPECT_EQ(Plays("locked"), 1u);
}

TEST_F(ButtonsLockableButtonTest, TheOverrideIsStoredAndAppliedAndUpdateLockIconReappliesIt) {
    LockableButton& button = Make();
    button.SetOverrideDefaultConfirmID("locked");
    EXPECT_EQ(button.overrideDefaultConfirmID(), "locked");
    EXPECT_EQ(button.SoundID(), "locked");

    // Writing the field directly bypasses the setter, so the sound in use stays until
    // UpdateLockIcon derives it from the field again.
    button._overrideDefaultConfirmID = "";
    EXPECT_EQ(button.SoundID(), "locked");
    button.UpdateLockIcon();
    EXPECT_EQ(button.SoundID(), "confirm");
}

TEST_F(ButtonsLockableButtonTest, TheLastActionSetBeforeStartIsAttachedOnceAfterTheTemplateListeners) {
    LockableButton& button = Make("Bound");
    button.SetOnUnlockPressAction(Note("first"));
    button.SetOnUnlockPressAction(Note("second"));
    EXPECT_FALSE(button.IsActionSetup());
    Step();
    EXPECT_TRUE(button.IsActionSetup());
    // One listener from the template plus "second"; "first" was replaced before the button
    // started.
    EXPECT_EQ(button.OnUnlockPress.ListenerCount(), 2u);

    Click(button);
    Step(kEffectFrame - 1);
    EXPECT_TRUE(journal.empty()) << "the action runs only after the whole animation";
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"template", "second"}));
}

TEST_F(ButtonsLockableButtonTest, AnActionWrittenAfterSetupIsRefusedAndTheOldOneStaysSingle) {
    LockableButton& button = Make();
    button.SetOnUnlockPressAction(Note("old"));
    Step();

    button.SetOnUnlockPressAction(Note("new"));
    EXPECT_TRUE(Logs().LoggedExactly(logger::Level::Error, "[LockableButton]: Tried to set unlock press action after button setup"));
    EXPECT_EQ(button.OnUnlockPress.ListenerCount(), 1u);
    // A repeated setup must not attach the action again, or one tap would write "old" twice.
    button.SetupAction();
    EXPECT_EQ(button.OnUnlockPress.ListenerCount(), 1u);

    Tap(button);
    EXPECT_EQ(journal, std::vector<std::string>{"old"});
}

TEST_F(ButtonsLockableButtonTest, WithoutAnActionTheTemplateListenersStillRun) {
    LockableButton& button = Make("Bound");
    Step();
    // With no action to attach, the flag stays false even after the start, and the one listener is
    // the template's.
    EXPECT_FALSE(button.IsActionSetup());
    EXPECT_EQ(button.OnUnlockPress.ListenerCount(), 1u);

    Tap(button);
    Tap(button);
    EXPECT_EQ(journal, (std::vector<std::string>{"template", "template"}));
    EXPECT_FALSE(Logs().Any(logger::Level::Error));
}

}  // namespace
}  // namespace gamesframework::testing::buttons
