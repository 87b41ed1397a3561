/*
 * Checks the loading screen from three sides: how opacity reaches the mask image, how the
 * controller drives the indicator and the screen object, and how a game scene's override replaces
 * pictures. One fixture loads just the entry scene and reaches the presenter through that scene's
 * container. The other loads the entry scene first and a game scene on top of it, so the override
 * acts on a screen that already has its default pictures. An installer that lacks its screen has
 * to refuse to bind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ShellTest.h"
#include "gamesframework/shell/GameLoadingScreenController.h"
#include "gamesframework/shell/GameUIOverride.h"
#include "platform/ui/CanvasGroup.h"

namespace gamesframework::testing {
namespace {

using platform::WithAlpha;

class ShellLoadingScreenTest : public ShellTest {
protected:
    ShellLoadingScreenTest() : entry(Load("Entry")) {}

    IGameLoadingScreenPresenter& Presenter() { return entry.GetContainer()->Resolve<IGameLoadingScreenPresenter>(); }
    float IndicatorAlpha() { return Screen().loadingIndicator->canvasGroup->Alpha(); }

    platform::Scene& entry;
};

TEST_F(ShellLoadingScreenTest, OpacityBlendsOnlyTheMaskFromTransparentToItsOpaqueColour) {
    // Taken before any opacity is set, to show later that neither picture was touched. Both are
    // compared with this one value, so they have to start with the same colour.
    const platform::Color otherImages = Screen().staticLoadImage->color;
    struct Case {
        float opacity;
        float alpha;
    };
    // Values outside 0 to 1 are clamped: -2 gives alpha 0 and 7 gives alpha 1. An opaque case has
    // to come last, because the NaN check below expects alpha 1 to be left in place.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{-2.0f, 0.0f}, Case{7.0f, 1.0f}}) {
        Presenter().SetOpacity(c.opacity);
        EXPECT_EQ(Screen().fadeMask->color, WithAlpha(kMaskTint, c.alpha)) << "opacity " << c.opacity;
    }
    EXPECT_EQ(Screen().staticLoadImage->color, otherImages);
    EXPECT_EQ(Screen().rotatingLoadImage->color, otherImages);

    // NaN makes every ordered comparison false, so a plain clamp cannot be relied on to bring it
    // into range.
    Presenter().SetOpacity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Screen().fadeMask->color, WithAlpha(kMaskTint, 1.0f)) << "a NaN opacity changes nothing";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not a number"));
}

TEST_F(ShellLoadingScreenTest, TheIndicatorStartsHiddenAndTheControllerDrivesThisScreen) {
    EXPECT_EQ(IndicatorAlpha(), 0.0f);
    Presenter().ShowLoadingIndicator(true);
    EXPECT_EQ(IndicatorAlpha(), 1.0f);

    auto& controller = entry.GetContainer()->Resolve<GameLoadingScreenController>();
    // A skipped fade completes within the call, so no frame is stepped before the checks.
    auto fade = controller.FadeOut(true);
    ASSERT_TRUE(fade.IsDone());
    EXPECT_EQ(IndicatorAlpha(), 0.0f);
    EXPECT_EQ(Screen().fadeMask->color.a, 0.0f);
    controller.SetActive(false);
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf());
    controller.SetActive(true);
    EXPECT_TRUE(Screen().GetGameObject().ActiveSelf());
}

TEST_F(ShellLoadingScreenTest, AnInstallerWithoutItsScreenIsRefused) {
    // The component is added by hand and its screen is never set, so InstallBindings has nothing
    // to bind.
    platform::GameObject& object = platform::GameObject::Create("bare installer");
    auto& installer = object.AddComponent<LoadingScreenInstaller>();
    platform::Container container(&engine().ApplicationContainer());
    EXPECT_THROW(installer.InstallBindings(container), platform::MissingReferenceError);
}

// A game scene, loaded below the entry scene, with an override that sets some of the pictures.
class ShellUIOverrideTest : public ShellTest {
protected:
    std::shared_ptr<platform::Sprite> back = std::make_shared<platform::Sprite>("game back");
    std::shared_ptr<platform::Sprite> background = std::make_shared<platform::Sprite>("game background");
    std::shared_ptr<platform::Sprite> spinner = std::make_shared<platform::Sprite>("game spinner");

    void LoadGameWith(std::shared_ptr<platform::Sprite> backSprite, std::shared_ptr<platform::Sprite> backgroundSprite,
                      std::shared_ptr<platform::Sprite> loadingSprite) {
        Load("Entry");
        // Gives the button a known picture before the game scene loads, so a test can tell whether
        // the override replaced it.
        BackButton().SetSprite(defaultBack);
        // The copies in the closure keep the sprites alive until the recipe runs.
        engine().Scenes().Register("Game", [=](platform::SceneBuilder& builder) {
            auto& uiOverride = builder.CreateObject("ui override").AddComponent<GameUIOverride>();
            uiOverride.backButtonSprite = backSprite;
            uiOverride.backgroundLoadingSprite = backgroundSprite;
            uiOverride.loadingSprite = loadingSprite;
        });
        Load("Game", platform::LoadSceneMode::Additive);
        Step();  // Start runs
    }

    std::shared_ptr<platform::Sprite> defaultBack = std::make_shared<platform::Sprite>("default back");
};

TEST_F(ShellUIOverrideTest, OnlyTheLoadingSpriteChangesOnlyTheRotatingImage) {
    LoadGameWith(nullptr, nullptr, spinner);
    // Comparing shared pointers compares addresses, so this demands the very sprite that was
    // passed in. The null arguments leave the other pictures as they were.
    EXPECT_EQ(Screen().rotatingLoadImage->sprite, spinner);
    EXPECT_EQ(Screen().fadeMask->sprite, defaultBackground);
    EXPECT_EQ(Screen().staticLoadImage->sprite, defaultStatic);
    EXPECT_EQ(BackButton().buttonImage->sprite, defaultBack);
}

TEST_F(ShellUIOverrideTest, EveryPictureGivenReplacesItsDefault) {
    LoadGameWith(back, background, spinner);
    EXPECT_EQ(BackButton().buttonImage->sprite, back);
    EXPECT_EQ(Screen().fadeMask->sprite, background);
    EXPECT_EQ(Screen().staticLoadImage->sprite, defaultStatic) << "an override never sets the static picture";
    EXPECT_EQ(Screen().rotatingLoadImage->sprite, spinner);
}

}  // namespace
}  // namespace gamesframework::testing
