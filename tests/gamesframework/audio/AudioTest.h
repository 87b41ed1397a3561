/*
 * Shared fixture for the audio tests: it builds a manager through the application container, gives
 * it tables of silent clips and offers helpers to step frames and read results. The constructor
 * binds the logger and the localization fake, registers the prefabs, instantiates the manager and
 * only then adds the tables, since a table needs the manager to register. Tests then drive the
 * manager directly and read the music source, the log, the recorded localization requests and the
 * ids gathered in `ended`.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework::testing::audio {

// Localized clips by entry key; notes every request as "key@table".
class FakeLocalization : public ILocalizationManager {
public:
    std::vector<Locale> GetAvailableLocales() override { return {}; }
    void SelectLocale(const std::string&) override {}
    void SelectLocale(int) override {}
    std::string GetLocalizedString(const std::string& entryKey, const std::string&) override { return entryKey; }
    std::shared_ptr<platform::Asset> GetLocalizedAsset(const std::string& entryKey, const std::string& tableName,
                                                       const platform::AssetType& type) override {
        // Noted before the lookup, so misses are recorded too.
        requests.push_back(entryKey + "@" + tableName);
        auto it = clips.find(entryKey);
        // A clip whose type does not match the requested one counts as a miss.
        return it != clips.end() && type.matches(*it->second) ? it->second : nullptr;
    }
    void AddLocalizedStringToTableForSelectedLocale(const std::vector<LocalizedString>&, const std::string&) override {}

    std::map<std::string, std::shared_ptr<platform::AudioClip>> clips;
    std::vector<std::string> requests;
};

// A manager made from the framework's template through the application container, with a shared
// table and two registered tables:
//   shared: "a"
//   first:  "a", "b", "short" (0.04 s), "short2" (0.04 s), "long" (volume 0.8), "dup1" (a clip named "same")
//   second: "b", "c", "dup2" (another clip named "same"), "s0".."s9"
class AudioTest : public platform::testing::EngineTest {
protected:
    AudioTest() {
        platform::Container& app = engine().ApplicationContainer();
        // The bindings and prefabs have to be in place before the manager is instantiated, as the
        // container takes its dependencies from them.
        app.Bind<logger::TbLogger>().FromInstance(log_.logger);
        app.Bind<ILocalizationManager>().FromInstance(localization);
        GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        manager = &app.InstantiatePrefabForComponent<AudioManager>("Audio", nullptr);

        // Not injected, so it stays out of the registered list and is reached only through
        // `_sharedAudioDataCollection`, which is asked first.
        shared = &AddTable("Shared", {{"a", Clip("shared-a")}}, false);
        manager->_sharedAudioDataCollection = shared;
        // Added before "Second" on purpose: the order of registration decides which table answers
        // for "b".
        first = &AddTable("First(Clone)", {{"a", Clip("first-a")},
                                           {"b", Clip("first-b")},
                                           {"short", Clip("short", 0.04f)},
                                           {"short2", Clip("short2", 0.04f)},
                                           {"long", Clip("long"), 0.8f},
                                           {"dup1", Clip("same")}});
        std::vector<AudioData> secondSounds{{"b", Clip("second-b")}, {"c", Clip("second-c")}, {"dup2", Clip("same")}};
        for (int i = 0; i < 10; ++i) secondSounds.emplace_back("s" + std::to_string(i), Clip("s" + std::to_string(i)));
        second = &AddTable("Second", std::move(secondSounds));
    }
    // Unloads the scene objects while the fixture's members still exist. A destructor's body runs
    // before its members go, so the manager and pending callbacks cannot outlive `localization`,
    // `log_` or `ended`.
    ~AudioTest() override { engine().GetSceneManager().UnloadEverything(); }

    // A silent clip at 1000 frames per second.
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name, float seconds = 60.0f) {
        // The frame count follows from the length: 0.04 s gives 40 frames and the default 60 s
        // gives 60000, long enough to outlast the tests.
        return platform::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
    }

    // A table whose data is set before it wakes, injected with the manager as the container would.
    AudioDataCollection& AddTable(const std::string& name, std::vector<AudioData> sounds, bool inject = true,
                                  std::shared_ptr<platform::AudioClip> bgm = nullptr, float bgmVolume = 0.5f) {
        platform::GameObject& object = platform::GameObject::Create(name);
        // While the object is inactive the component does not wake, which leaves time to fill its
        // fields and inject the manager. SetActive(true) must stay last, because waking is when
        // the table registers and hands over its music.
        object.SetActive(false);
        auto& table = object.AddComponent<AudioDataCollection>();
        table.Sounds = std::move(sounds);
        table._bgm = std::move(bgm);
        table._bgmVolume = bgmVolume;
        if (inject) table.Construct(*manager);
        object.SetActive(true);
        return table;
    }

    // An end callback that notes the id.
    AudioManager::EndSoundNotification Note() {
        // The callback holds `this`, so it may only run while the fixture is alive.
        return [this](const std::string& id) { ended.push_back(id); };
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 120) {
        // The condition is asked before each step, so no frame passes if it already holds. The
        // final call tells success from running out of frames.
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }

    static const std::string& ClipName(const platform::AudioSource* source) {
        // Static, so that the returned reference stays valid when there is no source or clip.
        static const std::string none = "none";
        return source && source->Clip() ? source->Clip()->Name() : none;
    }
    platform::AudioSource& Music() { return *manager->BackgroundAudioSource(); }
    const platform::testing::RecordingDestination& Logs() const { return *log_.destination; }

    FakeLocalization localization;
    // These four pointers do not own anything: the objects belong to the engine and are gone once
    // the destructor has unloaded the scenes.
    AudioManager* manager = nullptr;
    AudioDataCollection* shared = nullptr;
    AudioDataCollection* first = nullptr;
    AudioDataCollection* second = nullptr;
    std::vector<std::string> ended;

private:
    platform::testing::RecordingLogger log_;
};

}  // namespace gamesframework::testing::audio
