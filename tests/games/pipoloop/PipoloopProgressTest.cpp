/*
 * Follows a player's progress through the packs: which levels are open, what is stored under which
 * key, and where the buttons lead. The screens are built in code from a panel, a registered button
 * prefab and a controller, and one step lets the controller fill the panel. Results are read in
 * three places: the lock or tick objects on the buttons, the engine's settings and the scene
 * requests recorded by the fixture. Key names are spelled out in full because saved games depend
 * on them, down to a missing underscore.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PipoloopTestSupport.h"
#include "games/pipoloop/screens/LevelButtonScript.h"
#include "games/pipoloop/screens/SelectLevelController.h"
#include "games/pipoloop/screens/SelectPackController.h"
#include "gamesframework/buttons/LockableButton.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace games::pipoloop::testing {
namespace {

using Keys = std::vector<std::string>;

// A pack's level screen: the panel, a plain level button prefab and the controller, injected.
class ProgressTest : public PipoloopTest {
protected:
    // Registers the smallest button the level screen can work with. The container bound here is
    // the same one OpenLevelScreen hands to the controller.
    ProgressTest() {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<gamesframework::AudioManager>().FromInstance(*audio);
        engine().Prefabs().Register("TestLevelButton", [](platform::GameObject& root) {
            root.AddRectTransform();
            root.AddComponent<platform::Image>();
            auto& lockable = root.AddComponent<gamesframework::LockableButton>();
            // The lockable button is given its Button by hand, as there is no prefab file to
            // connect the two.
            lockable._uiButton = &root.AddComponent<platform::Button>();
            lockable.lockedSoundID = "Locked";
            root.AddComponent<LevelButtonScript>();
            // Locked reads the active state of this child, so a prefab without it would break the
            // helper.
            root.AddChild(LevelButtonScript::kLockName).AddRectTransform();
        });
    }

    // The level screen of the current pack, filled; its buttons in order.
    std::vector<platform::GameObject*> OpenLevelScreen() {
        // A panel left from an earlier call would be found under the same name, with its old
        // buttons still on it.
        if (platform::GameObject* old = platform::GameObject::Find(SelectLevelController::kPanelName))
            platform::Object::DestroyImmediate(old);
        platform::GameObject& panel = platform::GameObject::Create(SelectLevelController::kPanelName);
        panel.AddRectTransform();
        auto& controller = platform::GameObject::Create("SelectLevel").AddComponent<SelectLevelController>();
        controller.buttonPrefab = "TestLevelButton";
        controller.Construct(*audio, *manager, engine().ApplicationContainer());
        // The panel has to exist by now, because the controller fills it during this frame.
        Step();
        std::vector<platform::GameObject*> buttons;
        // The buttons are the panel's children, and child order is level order: index 0 is the
        // first level.
        for (size_t child = 0; child < panel.GetTransform().ChildCount(); ++child)
            buttons.push_back(&panel.GetTransform().GetChild(child).GetGameObject());
        return buttons;
    }
    // Looks at the lock's own active flag, so it does not matter whether the button above it is
    // active.
    static bool Locked(const platform::GameObject* button) {
        return button->GetTransform().Find(LevelButtonScript::kLockName)->GetGameObject().ActiveSelf();
    }
    // The cast is needed because engine() cannot be called on a const fixture; nothing is changed
    // through it.
    Keys StoredKeys() const { return const_cast<ProgressTest*>(this)->engine().Settings().Keys(); }
    // The default of -1 tells a key that was never written from one stored as 0.
    int Stored(const std::string& key) { return engine().Settings().GetInt(key, -1); }
};

TEST_F(ProgressTest, PacksOpenFromTheStartAndInsideAPackEachSolvedLevelOpensTheNext) {
    // The whole list is compared: once the manager has started there is one key per pack and none
    // for a level.
    EXPECT_EQ(StoredKeys(), (Keys{"PIPOLOOP_Alpha_pack_0", "PIPOLOOP_Beta_pack_1", "PIPOLOOP_Gamma_pack_2"}));
    EXPECT_EQ(Stored("PIPOLOOP_Beta_pack_1"), 1);

    manager->SetCurrentPackNumber(0);
    std::vector<platform::GameObject*> buttons = OpenLevelScreen();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(Locked(buttons[0]));
    EXPECT_TRUE(Locked(buttons[1]));
    EXPECT_TRUE(Locked(buttons[2]));
    // With the screen opened, each of the pack's levels has a key: 1 for the first, 0 for the
    // rest.
    EXPECT_EQ(Stored("PIPOLOOP_Alpha_pack_0_level-A1"), 1);
    EXPECT_EQ(Stored("PIPOLOOP_Alpha_pack_0_level-A2"), 0);
    EXPECT_EQ(Stored("PIPOLOOP_Alpha_pack_0_level-A3"), 0);

    // Taken after the level keys exist, so solving A1 must only change the value of A2's key from
    // 0 to 1.
    const Keys before = StoredKeys();
    // Levels count from 0, so this is A1 and the level it opens is A2.
    manager->currentLevel = 0;
    manager->FinishLevel();
    EXPECT_EQ(StoredKeys(), before) << "solving a level writes nothing new";
    EXPECT_EQ(Stored("PIPOLOOP_Alpha_pack_0_level-A2"), 1);
    EXPECT_FALSE(Locked(OpenLevelScreen()[1]));

    // Index 2 is A3, the last of three, so finishing it completes the pack instead of opening
    // another level.
    manager->currentLevel = 2;
    manager->FinishLevel();
    EXPECT_EQ(Stored("PIPOLOOP_Alpha_pack_0completed"), 1) << "no underscore before completed";
    EXPECT_FALSE(engine().Settings().HasKey("PIPOLOOP_Alpha_pack_0_completed"));

    // Saved as it changed: a game killed now keeps it.
    platform::StoredSettings reread(engine().Settings().File());
    EXPECT_EQ(reread.GetInt("PIPOLOOP_Alpha_pack_0_level-A2"), 1);
    EXPECT_EQ(reread.GetInt("PIPOLOOP_Alpha_pack_0completed"), 1);
}

TEST_F(ProgressTest, AStoredZeroKeepsEvenTheFirstLevelLocked) {
    // Written before the screen opens. Without it the first level would be stored as 1, as the
    // test above shows for A1; a value already there must not be replaced.
    engine().Settings().SetInt("PIPOLOOP_Beta_pack_1_level-B1", 0);
    manager->SetCurrentPackNumber(1);
    const std::vector<platform::GameObject*> buttons = OpenLevelScreen();
    EXPECT_TRUE(Locked(buttons[0]));
    // The id comes from lockedSoundID in the test prefab, so a locked button answers with the
    // locked sound.
    EXPECT_EQ(buttons[0]->GetComponent<gamesframework::LockableButton>()->SoundID(), "Locked");
}

TEST_F(ProgressTest, AMissingPackKeyStoresItsCompletedAndStarsAsZero) {
    // The manager wrote this key when it started, so it has to be deleted to get a pack without
    // one.
    engine().Settings().DeleteKey("PIPOLOOP_Beta_pack_1");
    engine().Prefabs().Register("TestPackButton", [](platform::GameObject& root) {
        root.AddRectTransform();
        root.AddChild(SelectPackController::kCompletedName).AddRectTransform();
    });
    // One prefab serves all three packs, so the panel has three children even though the third
    // pack has no levels.
    manager->levelData->bodoPack.buttonPrefab = manager->levelData->niluPack.buttonPrefab = manager->levelData->taviPack.buttonPrefab =
        "TestPackButton";
    manager->SetCurrentPackNumber(0);
    // Gives Alpha its tick. Beta's completed value becomes 0, so its tick must be off.
    engine().Settings().SetInt("PIPOLOOP_Alpha_pack_0completed", 1);
    platform::GameObject::Create(SelectPackController::kPanelName).AddRectTransform();
    auto& controller = platform::GameObject::Create("SelectPack").AddComponent<SelectPackController>();
    controller.Construct(*audio, *manager, logs.logger, engine().ApplicationContainer());
    Step();
    EXPECT_EQ(Stored("PIPOLOOP_Beta_pack_1completed"), 0);
    EXPECT_EQ(Stored("PIPOLOOP_Beta_pack_1stars"), 0) << "no underscore before stars";
    // The -1 is the helper's default: no stars key was written for Alpha.
    EXPECT_EQ(Stored("PIPOLOOP_Alpha_pack_0stars"), -1) << "a pack with its key is left alone";
    const platform::Transform& panel = platform::GameObject::Find(SelectPackController::kPanelName)->GetTransform();
    ASSERT_EQ(panel.ChildCount(), 3u);
    EXPECT_TRUE(panel.GetChild(0).Find(SelectPackController::kCompletedName)->GetGameObject().ActiveSelf()) << "the completed pack's tick";
    EXPECT_FALSE(panel.GetChild(1).Find(SelectPackController::kCompletedName)->GetGameObject().ActiveSelf());

    controller.LoadPack(1);
    // No cutscene runs in this test, so the flag it would leave is stored by hand between the two
    // calls.
    engine().Settings().SetInt("PIPOLOOP_Beta_pack_1_introCutsceneWatched", 1);
    controller.LoadPack(1);
    EXPECT_EQ(scenes.calls, (Keys{"Load BetaIntro history hidden", "Load PipoloopLevelSelector history"}))
        << "the intro the first time, then straight to the level screen";
}

TEST_F(ProgressTest, TheDialogsHomeRetryAndNextMoveOn) {
    // A second dialog with real buttons, since the fixture's own has none. Both share the
    // fixture's popup.
    LevelCompleteDialog& buttons = platform::GameObject::Create("Buttons").AddComponent<LevelCompleteDialog>();
    for (auto* field : {&buttons.homeButton, &buttons.retryButton, &buttons.nextButton}) {
        platform::GameObject& object = platform::GameObject::Create("Button");
        object.AddComponent<platform::Image>();
        *field = &object.AddComponent<platform::Button>();
    }
    buttons.popup = popup;
    buttons.Construct(*audio, *manager);
    // The dialog starts in this frame; it comes before the first press so that the buttons are
    // ready.
    Step();
    manager->SetCurrentPackNumber(0);

    buttons.ShowLevelCompletedDialog();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(Playing("PathCompleted"));
    buttons.homeButton->Press();
    EXPECT_FALSE(popup->ActiveSelf()) << "every move hides the dialog";
    // The button is not a child of the popup, so it can be pressed although the dialog is hidden.
    buttons.retryButton->Press();
    // From level 0, three presses of next ask for A2, then A3, then the end cutscene, as the last
    // level has none after it.
    manager->currentLevel = 0;
    buttons.nextButton->Press();
    EXPECT_EQ(manager->currentLevel, 1);
    buttons.nextButton->Press();
    buttons.nextButton->Press();
    // Stands for a cutscene that was watched to its end. Starting once more from the last level,
    // next must go back instead of loading AlphaEnd again.
    engine().Settings().SetInt("PIPOLOOP_Alpha_pack_0_endCutsceneWatched", 1);
    manager->currentLevel = 2;
    buttons.nextButton->Press();
    EXPECT_EQ(scenes.calls, (Keys{"Previous", "Reload", "Load A2", "Load A3", "Load AlphaEnd hidden", "Previous"}))
        << "next: the next level, after the last the end cutscene the first time, then the level screen";
}

}  // namespace
}  // namespace games::pipoloop::testing
