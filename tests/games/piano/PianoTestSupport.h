#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::piano::testing {

// Serves the clips of one localized asset table, the one the piano names; every other lookup misses.
class PianoAssetTable : public gamesframework::ILocalizationManager {
public:
    static constexpr const char* kTable = "PlinkaroAssetTable";

    std::map<std::string, std::shared_ptr<platform::AudioClip>> clips;

    std::vector<gamesframework::Locale> GetAvailableLocales() override { return {}; }
    void SelectLocale(const std::string&) override {}
    void SelectLocale(int) override {}
    std::string GetLocalizedString(const std::string& entryKey, const std::string&) override { return entryKey; }
    std::shared_ptr<platform::Asset> GetLocalizedAsset(const std::string& entryKey, const std::string& tableName,
                                                       const platform::AssetType&) override {
        const auto found = clips.find(entryKey);
        return tableName == kTable && found != clips.end() ? found->second : nullptr;
    }
    void AddLocalizedStringToTableForSelectedLocale(const std::vector<gamesframework::LocalizedString>&, const std::string&) override {}
};

// Counts the starts of each clip among the voices the mixer is handed, frame by frame.
class VoiceStarts : public platform::AudioMixer {
public:
    void Mix(const platform::AudioFrame& frame) override {
        std::vector<uint64_t> heard;
        for (const platform::AudioVoice& voice : frame.voices) {
            heard.push_back(voice.playbackId);
            if (std::find(lastFrame_.begin(), lastFrame_.end(), voice.playbackId) == lastFrame_.end()) ++starts_[voice.clip->Name()];
        }
        lastFrame_ = std::move(heard);
    }
    int Starts(const std::string& clip) const {
        const auto found = starts_.find(clip);
        return found == starts_.end() ? 0 : found->second;
    }
    int Playing() const { return static_cast<int>(lastFrame_.size()); }

private:
    std::map<std::string, int> starts_;
    std::vector<uint64_t> lastFrame_;
};

// An engine with the framework's audio manager, whose sounds (clips named after their ids, the given
// number of milliseconds long) come from the piano's asset table; a recording mixer; an orthographic
// camera 10 world units high centred on the origin, on a 1920 x 1080 screen.
class PianoTest : public platform::testing::EngineTest {
protected:
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;

    void InstallAudio(const std::map<std::string, int>& soundMilliseconds) {
        platform::Container& app = engine().ApplicationContainer();
        for (const auto& [id, milliseconds] : soundMilliseconds) table.clips[id] = platform::AudioClip::Create(id, milliseconds, 1, 1000);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(table);
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");
        audio->assetTableName = PianoAssetTable::kTable;
        app.Bind<gamesframework::AudioManager>().FromInstance(*audio);
        platform::AudioSystem::Current().SetMixer(voices);
    }

    platform::Camera& MakeCamera() {
        engine().Device().screenWidth = kScreenWidth;
        engine().Device().screenHeight = kScreenHeight;
        platform::GameObject& object = platform::GameObject::Create("Camera");
        auto& camera = object.AddComponent<platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        return camera;
    }

    // World x and y to the screen pixel that the camera shows there.
    static glm::vec2 Screen(const platform::Camera& camera, glm::vec2 world) { return glm::vec2(camera.WorldToScreenPoint({world, 0.0f})); }

    void Touch(int finger, platform::TouchPhase phase, glm::vec2 screen) { engine().GetInput().InjectTouch(finger, phase, screen); }

    platform::testing::RecordingLogger logs;
    PianoAssetTable table;
    std::shared_ptr<VoiceStarts> voices = std::make_shared<VoiceStarts>();
    gamesframework::AudioManager* audio = nullptr;
};

}  // namespace games::piano::testing
