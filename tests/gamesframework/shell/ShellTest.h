/*
 * Supplies a fixture that sets up the shell's back button and loading screen with recognisable
 * colours and sprites, so that a test can tell a default from a changed value. The constructor
 * only registers prefabs, installers and the "Entry" scene; the loading screen comes into being
 * when a test loads that scene through Load. After that, Screen gives the screen built last, while
 * the back button and the input port are resolved from the application container.
 */
#pragma once

#include <memory>
#include <string>

#include "gamesframework/shell/BackButtonPresenter.h"
#include "gamesframework/shell/GameBackButtonInstaller.h"
#include "gamesframework/shell/GameLoadingScreen.h"
#include "gamesframework/shell/LoadingScreenInstaller.h"
#include "platform/scenes/SceneBuilder.h"
#include "support/EngineTest.h"
#include "uiframework/ButtonActionInstaller.h"
#include "uiframework/IButtonActionInputPort.h"

namespace gamesframework::testing {

// The framework's shell as a host sets it up: the back button bound in the application container
// (its canvas tinted so colours are not the defaults) and the entry scene with the default loading
// screen, whose pictures start as known sprites.
class ShellTest : public platform::testing::EngineTest {
protected:
    static inline const platform::Color kButtonTint{0.2f, 0.4f, 0.6f, 0.8f};
    static inline const platform::Color kMaskTint{0.1f, 0.3f, 0.5f, 0.7f};

    ShellTest() {
        RegisterBackButtonCanvasPrefab(engine().Prefabs(), "DefaultBackButtonCanvas");
        // Copied out of the registry, and then into the lambda, because the recipe runs long after
        // this constructor has returned.
        const platform::PrefabRecipe base = *engine().Prefabs().Find("DefaultBackButtonCanvas");
        engine().Prefabs().Register("BackButtonCanvas", [base](platform::GameObject& root) {
            // The base recipe has to run first: it makes the Image that the next line tints.
            base(root);
            root.GetComponentInChildren<platform::Image>(true)->color = kButtonTint;
        });
        engine().ApplicationContainer().Install<uiframework::ButtonActionInstaller>();
        engine().ApplicationContainer().Install<GameBackButtonInstaller>("BackButtonCanvas");

        // The sprites are read when the scene is built, so a test may replace the default ones
        // before calling Load. Each build points screen_ at its own screen.
        engine().Scenes().Register("Entry", [this](platform::SceneBuilder& builder) {
            GameLoadingScreen& screen = BuildLoadingScreen(builder).screen;
            screen_ = &screen;
            screen.fadeMask->color = kMaskTint;
            screen.fadeMask->sprite = defaultBackground;
            screen.staticLoadImage->sprite = defaultStatic;
            screen.rotatingLoadImage->sprite = defaultRotating;
        });
    }

    // Loads a scene single (or additively) and returns it after its first frame.
    platform::Scene& Load(const std::string& name, platform::LoadSceneMode mode = platform::LoadSceneMode::Single) {
        platform::SceneLoadParameters parameters;
        parameters.mode = mode;
        auto operation = engine().GetSceneManager().LoadSceneAsync(name, parameters);
        Step();
        // Relies on the load having finished within the one frame stepped above; the result is
        // dereferenced without a check.
        return *operation.Result();
    }

    GameLoadingScreen& Screen() { return *screen_; }
    BackButtonPresenter& BackButton() {
        // The container binds the interface; the cast to a reference throws std::bad_cast if
        // another implementation is bound.
        return dynamic_cast<BackButtonPresenter&>(engine().ApplicationContainer().Resolve<IBackButtonPresenter>());
    }
    uiframework::IButtonActionInputPort& Port() { return engine().ApplicationContainer().Resolve<uiframework::IButtonActionInputPort>(); }

    // Held here as well as by the images, so a test can compare pointers to see whether a default
    // is still shown.
    std::shared_ptr<platform::Sprite> defaultBackground = std::make_shared<platform::Sprite>("default background");
    std::shared_ptr<platform::Sprite> defaultStatic = std::make_shared<platform::Sprite>("default static");
    std::shared_ptr<platform::Sprite> defaultRotating = std::make_shared<platform::Sprite>("default rotating");

private:
    platform::Ref<GameLoadingScreen> screen_;
};

}  // namespace gamesframework::testing
