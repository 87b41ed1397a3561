/*
 * Checks that hiding and showing the back button works at each stage of its life, and that a press
 * reaches the port's action only while the button is shown. The fixture leaves the entry scene
 * loaded but not yet started, so each test decides when Start runs. Shown and hidden are judged by
 * three signs together: visibility, whether the button can be pressed, and the image colour.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"

namespace gamesframework::testing {
namespace {

using platform::WithAlpha;

class ShellBackButtonTest : public ShellTest {
protected:
    ShellBackButtonTest() { Load("Entry"); }

    void ExpectHidden(BackButtonPresenter& presenter) {
        EXPECT_FALSE(presenter.IsVisible());
        EXPECT_FALSE(presenter.button->Interactable());
        // Hiding changes only the alpha; the tint's red, green and blue stay.
        EXPECT_EQ(presenter.buttonImage->color, WithAlpha(kButtonTint, 0.0f));
    }
    void ExpectShown(BackButtonPresenter& presenter) {
        EXPECT_TRUE(presenter.IsVisible());
        EXPECT_TRUE(presenter.button->Interactable());
        EXPECT_EQ(presenter.buttonImage->color, kButtonTint) << "the exact colour, alpha included, taken at start";
    }
};

TEST_F(ShellBackButtonTest, AHideBeforeStartSticksAndShowRestoresTheColourTakenAtStart) {
    BackButtonPresenter& presenter = BackButton();  // made awake, not yet started, as the game loader meets it
    presenter.Hide();
    Step();  // Start runs
    ExpectHidden(presenter);
    presenter.Show();
    ExpectShown(presenter);
    presenter.Hide();
    // The second hide starts from a transparent image; the colour restored afterwards still has to
    // be the full tint, not one with alpha 0.
    presenter.Hide();
    presenter.Show();
    ExpectShown(presenter);
}

TEST_F(ShellBackButtonTest, AHideBeforeTheCanvasWakesSticksAfterItWakes) {
    platform::GameObject& parent = platform::GameObject::Create("inactive parent");
    // An inactive parent keeps the prefab from waking, so Hide reaches a presenter whose Awake has
    // not run.
    parent.SetActive(false);
    auto& presenter =
        engine().ApplicationContainer().InstantiatePrefabForComponent<BackButtonPresenter>("BackButtonCanvas", &parent.GetTransform());
    presenter.Hide();
    parent.SetActive(true);
    Step();
    ExpectHidden(presenter);
    presenter.Show();
    ExpectShown(presenter);
}

TEST_F(ShellBackButtonTest, APressRunsThePortsActionOnlyWhileTheButtonIsShown) {
    int runs = 0;
    Port().AssignAction([&] { ++runs; });
    BackButtonPresenter& presenter = BackButton();
    Step();

    EXPECT_TRUE(presenter.button->Press());
    EXPECT_EQ(runs, 1);
    presenter.Hide();
    EXPECT_FALSE(presenter.button->Press());
    EXPECT_EQ(runs, 1) << "a press on the hidden button runs nothing";
    presenter.Show();
    presenter.button->Press();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace gamesframework::testing
