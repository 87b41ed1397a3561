/*
 * Stands in for localization and scene management without loading anything: every call returns at
 * once with a fixed answer. Lookups echo their key, so a caller's choice of key can be read
 * straight from the text it shows. Game-scene loads, reloads and returns to the previous scene
 * leave a line in a public list and report success, while entry-scene calls succeed without
 * leaving one.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/ILocalizationManager.h"

namespace gamesframework::testing {

// Every text is its own key; no locales, no assets.
class NoLocalization : public ILocalizationManager {
public:
    std::vector<Locale> GetAvailableLocales() override { return {}; }
    void SelectLocale(const std::string&) override {}
    void SelectLocale(int) override {}
    std::string GetLocalizedString(const std::string& entryKey, const std::string&) override { return entryKey; }
    std::shared_ptr<platform::Asset> GetLocalizedAsset(const std::string&, const std::string&, const platform::AssetType&) override {
        return nullptr;
    }
    void AddLocalizedStringToTableForSelectedLocale(const std::vector<LocalizedString>&, const std::string&) override {}
};

// Notes the scene changes asked for.
class SceneManagerJournal : public IGameSceneManager {
public:
    // In the order the coroutine bodies ran. Flags that are set add a suffix, so loading "Menu"
    // with history and a hidden back button gives "Load Menu history hidden".
    std::vector<std::string> calls;

    // Loads do not assign current_, so the answer stays the same after them.
    const std::string& CurrentScene() const override { return current_; }
    void AddBackButtonListener(std::function<void()>) override {}
    platform::Task<bool> LoadGameScene(std::string sceneName, bool history, bool hideBackButton, ProgressCallback) override {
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
    platform::Task<bool> LoadEntryScene(std::string, ProgressCallback) override { co_return true; }
    platform::Task<bool> UnloadEntryScene(std::string) override { co_return true; }

private:
    std::string current_;
};

}  // namespace gamesframework::testing
