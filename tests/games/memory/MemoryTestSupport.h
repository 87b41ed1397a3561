#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/FrameworkFakes.h"
#include "support/RecordingLogger.h"

namespace games::memory::testing {

using gamesframework::testing::NoLocalization;

// One sound of a test's sound table: a silent mono clip at 1 kHz. The default is short enough that
// each play ends before the next one starts.
struct TestSound {
    std::string id;
    int samples = 50;
};

// The sounds that started, in order, noted frame by frame.
class SoundJournal {
public:
    SoundJournal() = default;
    explicit SoundJournal(const std::vector<TestSound>& sounds) {
        for (const TestSound& sound : sounds) playing_.emplace_back(sound.id, false);
    }

    // Notes each sound that plays now and did not at the last note, in the table's order.
    void Note(const gamesframework::AudioManager& audio) {
        for (auto& [id, wasPlaying] : playing_) {
            const bool playing = audio.SoundPlaying(id);
            if (playing && !wasPlaying) started_.push_back(id);
            wasPlaying = playing;
        }
    }
    const std::vector<std::string>& Started() const { return started_; }
    // Forgets the starts noted so far; a sound still playing is not noted again.
    void Clear() { started_.clear(); }

private:
    std::vector<std::pair<std::string, bool>> playing_;  // id, playing at the last note
    std::vector<std::string> started_;
};

// An engine whose application container has the logger, the localization and the framework's audio
// manager, with a shared sound table of test clips that outlives scene loads (it comes before any
// scene's own table). Frame() steps one frame and notes the sounds that started in it.
class MemoryAudioTest : public platform::testing::EngineTest {
protected:
    // maxFrames: how long RunUntil waits.
    MemoryAudioTest(std::vector<TestSound> sounds, int maxFrames) : table_(std::move(sounds)), maxFrames_(maxFrames) {}

    // Once per engine, before anything resolves the audio manager.
    void InstallAudio() {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");
        app.Bind<gamesframework::AudioManager>().FromInstance(*audio);

        platform::GameObject& object = platform::GameObject::Create("TestSounds");
        platform::KeepThroughSceneLoads(object);
        object.SetActive(false);
        auto& table = object.AddComponent<gamesframework::AudioDataCollection>();
        for (const TestSound& sound : table_) {
            table.Sounds.emplace_back(sound.id, platform::AudioClip::Create(sound.id, sound.samples, 1, 1000));
        }
        table.Construct(*audio);
        object.SetActive(true);
        audio->_sharedAudioDataCollection = &table;
        sounds = SoundJournal(table_);
    }

    void Frame() {
        Step();
        if (!audio) {
            ADD_FAILURE() << "Frame() before InstallAudio()";
            return;
        }
        sounds.Note(*audio);
    }
    // Runs frames until done holds; the frames it took.
    int RunUntil(const std::function<bool()>& done) {
        int frames = 0;
        while (!done() && frames < maxFrames_) {
            Frame();
            ++frames;
        }
        EXPECT_TRUE(done()) << "not reached in " << maxFrames_ << " frames";
        return frames;
    }

    platform::testing::RecordingLogger logs;
    NoLocalization localization;
    gamesframework::AudioManager* audio = nullptr;
    SoundJournal sounds;

private:
    std::vector<TestSound> table_;
    int maxFrames_;
};

}  // namespace games::memory::testing
