#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::giftaroo::testing {

class NoLocalization : public gamesframework::ILocalizationManager {
public:
    std::vector<gamesframework::Locale> GetAvailableLocales() override { return {}; }
    void SelectLocale(const std::string&) override {}
    void SelectLocale(int) override {}
    std::string GetLocalizedString(const std::string& entryKey, const std::string&) override { return entryKey; }
    std::shared_ptr<platform::Asset> GetLocalizedAsset(const std::string&, const std::string&, const platform::AssetType&) override {
        return nullptr;
    }
    void AddLocalizedStringToTableForSelectedLocale(const std::vector<gamesframework::LocalizedString>&, const std::string&) override {}
};

// Notes the scene changes asked for.
class SceneManagerJournal : public gamesframework::IGameSceneManager {
public:
    std::vector<std::string> calls;

    const std::string& CurrentScene() const override { return current_; }
    void AddBackButtonListener(std::function<void()>) override {}
    platform::Task<bool> LoadGameScene(std::string sceneName, bool history, bool hideBackButton,
                                       gamesframework::ProgressCallback) override {
        calls.push_back("Load " + sceneName + (history ? " history" : "") + (hideBackButton ? " hidden" : ""));
        co_return true;
    }
    platform::Task<bool> ReloadCurrentScene() override {
        calls.push_back("Reload");
        co_return true;
    }
    platform::Task<bool> LoadPreviousScene() override {
        calls.push_back("Previous");
        co_return true;
    }
    void CloseGame() override {}
    platform::Task<bool> LoadEntryScene(std::string, gamesframework::ProgressCallback) override { co_return true; }
    platform::Task<bool> UnloadEntryScene(std::string) override { co_return true; }

private:
    std::string current_;
};

// An engine with the framework's audio manager and a table of silent one-second sounds.
class GiftarooTest : public platform::testing::EngineTest {
protected:
    void InstallAudio(const std::vector<std::string>& soundIds) {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization_);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");

        platform::GameObject& object = platform::GameObject::Create("TestSounds");
        object.SetActive(false);
        auto& table = object.AddComponent<gamesframework::AudioDataCollection>();
        for (const std::string& id : soundIds) table.Sounds.emplace_back(id, platform::AudioClip::Create(id, 1000, 1, 1000));
        table.Construct(*audio);
        object.SetActive(true);
        audio->_sharedAudioDataCollection = &table;
    }

    static gamesframework::TBTag& Tag(platform::GameObject& object, const std::string& tag) {
        auto& tbTag = object.AddComponent<gamesframework::TBTag>();
        tbTag.tagTB = tag;
        return tbTag;
    }

    platform::testing::RecordingLogger logs;
    gamesframework::AudioManager* audio = nullptr;

private:
    NoLocalization localization_;
};

}  // namespace games::giftaroo::testing
