// The piano toy's hot paths. A song of 1,000 notes is played through: notes are made from their
// template as the song's clock releases them, stop everything at their receiver and are destroyed
// when the child's finger presses their key, while a second finger rests on another key; it reports
// the time per frame over the whole song and over its first and last hundred notes (the frame time
// stays flat), and the allocations per frame. Ten piano notes mixed at once report the time to mix
// one frame of sound (the budget is the frame: 16.7 ms at 60 frames a second; the target is under
// 0.5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FrameMeasure.h"
#include "games/piano/FallingNote.h"
#include "games/piano/KeyvoloMusicController.h"
#include "games/piano/KeyvoloSong.h"
#include "games/piano/NoteGenerator.h"
#include "games/piano/NoteReceiver.h"
#include "games/piano/PianoButtonStructure.h"
#include "games/piano/PlinkaroButton.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "player/VoiceMixer.h"
#include "tools/content-packer/PianoNote.h"

namespace {

using namespace platform;
using namespace games::piano;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSongNotes = 1000;
constexpr int kVoices = 10;
constexpr double kMixTargetMilliseconds = 0.5;
constexpr const char* kNotePrefab = "BenchNote";

void BuildNote(GameObject& root) {
    root.AddComponent<FallingNote>();
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& hit = root.AddChild("Hit");
    hit.SetTag(NoteReceiver::kNoteTag);
    hit.AddComponent<BoxCollider>().size = {0.8f, 0.4f, 1.0f};
}

// Seven lanes of keys, receivers and generators, seen by an orthographic camera.
struct Keyboard {
    Camera* camera = nullptr;
    KeyvoloMusicController* music = nullptr;
    std::vector<PlinkaroButton*> keys;

    explicit Keyboard(Engine& engine) {
        engine.Prefabs().Register(kNotePrefab, &BuildNote);
        GameObject& eye = GameObject::Create("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->orthographic = true;
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        GameObject& root = GameObject::Create("Piano");
        root.SetActive(false);
        music = &root.AddChild("Music").AddComponent<KeyvoloMusicController>();
        music->_songVelocity = 2.0f;
        for (int i = 0; i < kSongPitchCount; ++i) {
            GameObject& lane = root.AddChild("Lane");
            lane.GetTransform().SetLocalPosition({2.0f * static_cast<float>(i) - 6.0f, -3.0f, 0.0f});
            auto& structure = lane.AddComponent<PianoButtonStructure>();
            GameObject& key = lane.AddChild("Key");
            auto& keyCollider = key.AddComponent<BoxCollider>();
            keyCollider.size = {1.8f, 1.5f, 1.0f};
            auto& button = key.AddComponent<PlinkaroButton>();
            button._camera = camera;
            button._collider = &keyCollider;
            button._pitch = static_cast<SongPitch>(i);
            keys.push_back(&button);
            GameObject& receiverObject = lane.AddChild("Receiver");
            receiverObject.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            auto& trigger = receiverObject.AddComponent<BoxCollider>();
            trigger.SetIsTrigger(true);
            trigger.size = {1.5f, 0.5f, 100.0f};
            auto& generator = lane.AddChild("Generator").AddComponent<NoteGenerator>();
            generator.GetTransform().SetLocalPosition({0.0f, 7.0f, 0.0f});
            generator._notePrefab = kNotePrefab;
            generator.Construct(engine.ApplicationContainer());
            structure._pianoButton = &key;
            structure._noteReceiver = &receiverObject.AddComponent<NoteReceiver>();
            structure._noteGenerator = &generator;
            music->_pianoButtons.emplace_back(&structure);
        }
        root.SetActive(true);
    }

    glm::vec2 KeyOnScreen(int lane) const {
        return glm::vec2(camera->WorldToScreenPoint(keys[static_cast<size_t>(lane)]->GetTransform().Position()));
    }
};

std::shared_ptr<KeyvoloSong> LongSong() {
    auto song = std::make_shared<KeyvoloSong>();
    song->SongName = "Scales";
    for (int i = 0; i < kSongNotes; ++i) song->_notes.push_back({static_cast<SongPitch>((i * 3) % kSongPitchCount), 0.15f});
    return song;
}

void PianoThousandNoteSong(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    Keyboard keyboard(engine);
    engine.Step(kFrame);
    Input& input = engine.GetInput();
    // A finger that rests on the key of C all song long: every pad tests two touches a frame.
    const int restingKey = 0;
    input.InjectTouch(1, TouchPhase::Began, keyboard.KeyOnScreen(restingKey));

    int frames = 0;
    double firstHundred = 0.0, lastHundred = 0.0;
    int firstFrames = 0, lastFrames = 0;
    int pressed = -1;  // the finger on a waiting note's key, lifted the frame after
    const long long allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::shared_ptr<KeyvoloSong> song = LongSong();
        song->SpawnNextNote = [&](SongPitch pitch) { keyboard.music->SpawnNote(pitch); };
        keyboard.music->PlayNewSong(song);
        int played = 0;
        while (keyboard.music->CurrentState() == KeyvoloMusicController::MusicState::Playing) {
            if (pressed >= 0) {
                input.InjectTouch(0, TouchPhase::Ended, keyboard.KeyOnScreen(pressed));
                pressed = -1;
            } else if (keyboard.music->SongPaused()) {
                pressed = static_cast<int>(keyboard.music->FallingNotes().front()->Pitch());
                if (pressed == restingKey) {
                    keyboard.music->NotePlayed(SongPitch::C);  // the resting finger would not press it again
                    pressed = -1;
                } else {
                    input.InjectTouch(0, TouchPhase::Began, keyboard.KeyOnScreen(pressed));
                }
                ++played;
            }
            const auto before = std::chrono::steady_clock::now();
            engine.Step(kFrame);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
            if (played < 100) firstHundred += took.count(), ++firstFrames;
            if (played >= kSongNotes - 100) lastHundred += took.count(), ++lastFrames;
            ++frames;
        }
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ms_per_frame"] = elapsed.count() / frames;
    state.counters["ms_per_frame_first_100_notes"] = firstHundred / firstFrames;
    state.counters["ms_per_frame_last_100_notes"] = lastHundred / lastFrames;
    state.counters["allocations_per_frame"] =
        bench::AllocationsCounted() ? static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames : -1.0;
    state.counters["frames"] = frames;
}
BENCHMARK(PianoThousandNoteSong)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Ten keys struck at once, their notes ringing together, mixed one frame at a time as the player does.
void PianoMixTenNotes(benchmark::State& state) {
    std::vector<AudioVoice> voices;
    const double frequencies[kVoices] = {261.63, 293.66, 329.63, 349.23, 392.0, 440.0, 493.88, 523.25, 587.33, 659.25};
    for (int i = 0; i < kVoices; ++i) {
        tools::PianoNote note;
        note.frequency = frequencies[i];
        note.seconds = 1.6;
        AudioVoice voice;
        voice.clip = WavDecoder::Decode(tools::PianoNoteSynthesizer::Synthesize(note), "note" + std::to_string(i));
        voice.playbackId = static_cast<uint64_t>(i + 1);
        voice.loop = true;  // so the ten ring for as long as the benchmark runs
        voices.push_back(voice);
    }
    player::VoiceMixer mixer(44100);
    AudioFrame frame;
    frame.deltaTime = kFrame;
    frame.voices = voices;
    bench::MeasureFrames(state, [&] { benchmark::DoNotOptimize(mixer.Mix(frame).data()); });
    state.counters["target_ms_per_frame"] = kMixTargetMilliseconds;
    state.counters["budget_ms_per_frame"] = 1000.0 * kFrame;
    state.counters["voices"] = kVoices;
}
BENCHMARK(PianoMixTenNotes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
