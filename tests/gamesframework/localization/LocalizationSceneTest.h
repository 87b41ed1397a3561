#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamesframework/localization/LocalizationData.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/sceneflow/GameConfig.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework::testing {

inline constexpr const char* kNoResolver =
    "No supported language registered, please make sure that RegisterSupportedLocation was called before calling this method";

// A game scene over the bindings an open game has: the logger, the game's config (language "pt")
// and the location provider, made from its prefab over `data` (columns "en", "pt") when first asked for.
class LocalizationSceneTest : public platform::testing::EngineTest {
protected:
    LocalizationSceneTest() {
        config->language = "pt";
        data->AddLanguages({"en", "pt"});
        data->AddEntry("hello", {"Hello", "Olá"});
        data->AddEntry("bye", {"Bye", "Tchau"});
        engine().Prefabs().Register("TestLocationProvider", [this](platform::GameObject& root) {
            LocationProvider& provider = root.AddComponent<LocationProvider>();
            provider._localizationData = data;
            provider.Tag = "[Test] ";
            if (setUpProvider) setUpProvider(provider);
        });
        engine().Scenes().Register("Localized", [this](platform::SceneBuilder& builder) {
            if (recipe) recipe(builder);
        });
    }
    // The scene goes while the logger and data it points at are still here.
    ~LocalizationSceneTest() override { engine().GetSceneManager().UnloadEverything(); }

    // Loads the scene built by `sceneRecipe`, runs its first frames (Start included) and makes sure the
    // provider exists even when no component of the scene asked for it.
    void Load(std::function<void(platform::SceneBuilder&)> sceneRecipe = {}) {
        recipe = std::move(sceneRecipe);
        platform::SceneLoadParameters parameters;
        parameters.extraBindings = [this](platform::Container& container) {
            container.Bind<logger::TbLogger>().FromInstance(recording.logger);
            container.Bind<GameConfig>().FromInstance(config);
            container.Bind<LocationProvider>().FromComponentInNewPrefab<LocationProvider>("TestLocationProvider").AsSingle();
        };
        auto operation = engine().GetSceneManager().LoadSceneAsync("Localized", std::move(parameters));
        Step(2);
        scene_ = operation.Result();
        ASSERT_TRUE(scene_) << "the scene did not load";
        Provider();
    }

    LocationProvider& Provider() { return scene_->GetContainer()->Resolve<LocationProvider>(); }

    // The messages logged at the level, in order.
    std::vector<std::string> Messages(logger::Level level) const {
        std::vector<std::string> messages;
        for (const auto& entry : recording.destination->Entries()) {
            if (entry.level == level) messages.push_back(entry.msg);
        }
        return messages;
    }

    platform::testing::RecordingLogger recording;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    std::shared_ptr<LocalizationData> data = std::make_shared<LocalizationData>("Texts");
    // Runs on the provider while its prefab is built, before it wakes.
    std::function<void(LocationProvider&)> setUpProvider;

private:
    std::function<void(platform::SceneBuilder&)> recipe;
    platform::Ref<platform::Scene> scene_;
};

}  // namespace gamesframework::testing
