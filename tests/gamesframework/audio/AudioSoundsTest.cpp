/*
 * Exercises sounds started by id on a fixed pool of sources, along with the extra dynamic sources,
 * the stop and fade operations and the button component. A pool start leaves a tracked entry, and
 * a sweep during each step removes entries whose source no longer plays and runs their end
 * callbacks. A source can therefore be silent while its id still counts as playing, and many tests
 * check both sides of that gap. Callbacks made by Note() append to `ended`, which shows their
 * order and number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "AudioTest.h"
#include "gamesframework/audio/ButtonSound.h"

namespace gamesframework::testing::audio {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AudioSounds = AudioTest;

TEST_F(AudioSounds, NinePoolSourcesPlayAtOnceAndTheTenthStartReturnsNullSilently) {
    // A set, so that a source handed out twice would make the count fall short of nine.
    std::set<platform::AudioSource*> sources;
    for (int i = 0; i < 9; ++i) {
        platform::AudioSource* source = manager->Play("s" + std::to_string(i), false, 1.0f);
        ASSERT_NE(source, nullptr) << i;
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(&source->GetGameObject(), &manager->GetGameObject());
        sources.insert(source);
    }
    EXPECT_EQ(sources.size(), 9u);
    EXPECT_EQ(sources.count(manager->BackgroundAudioSource()), 0u);
    EXPECT_EQ(manager->Play("s9", false, 1.0f), nullptr);
    EXPECT_FALSE(manager->SoundPlaying("s9"));
    // A full pool is an ordinary outcome for callers: the null result is the only sign, with
    // nothing in the manager's log or the platform's.
    EXPECT_THAT(Logs().Entries(), IsEmpty());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(AudioSounds, AnEndedSoundGetsItsCallbackOnceAtTheNextSweep) {
    platform::AudioSource* source = manager->Play("short", Note(), false);
    ASSERT_NE(source, nullptr);
    // "short" lasts 0.04 s. The loop stops in the very frame its source falls silent, before the
    // next sweep has seen it.
    ASSERT_TRUE(StepUntil([&] { return !source->IsPlaying(); }));
    EXPECT_TRUE(manager->SoundPlaying("short")) << "the sweep of this frame ran before the sound ended";
    EXPECT_THAT(ended, IsEmpty());
    Step();
    EXPECT_THAT(ended, ElementsAre("short"));
    EXPECT_FALSE(manager->SoundPlaying("short"));
    // More frames show that the entry was removed along with its callback, so the callback cannot
    // run again.
    Step(3);
    EXPECT_THAT(ended, ElementsAre("short"));
}

TEST_F(AudioSounds, AStoppedSoundCountsUntilTheNextSweep) {
    manager->Play("long", Note(), false);
    manager->Stop("long");
    // The two questions differ: without an id the answer depends on sources that play now, with an
    // id on entries the sweep has not yet removed.
    EXPECT_FALSE(manager->SoundPlaying());
    EXPECT_TRUE(manager->SoundPlaying("long"));
    EXPECT_THAT(ended, IsEmpty());
    Step();
    EXPECT_THAT(ended, ElementsAre("long"));
    EXPECT_FALSE(manager->SoundPlaying("long"));
}

TEST_F(AudioSounds, AnEntryWhoseSourceANewerSoundTookOverEndsWithThatSound) {
    platform::AudioSource* source = manager->Play("long", Note(), false);
    manager->Stop("long");
    // The stopped source is free before the sweep has run, so the new sound gets it and two
    // entries now share one source. The sweep judges an entry by its source and keeps "long" for
    // as long as "short" plays; both then end in one sweep, in start order.
    ASSERT_EQ(manager->Play("short", Note(), false), source);
    Step();
    EXPECT_TRUE(manager->SoundPlaying("long"));
    EXPECT_THAT(ended, IsEmpty());
    ASSERT_TRUE(StepUntil([&] { return !ended.empty(); }));
    EXPECT_THAT(ended, ElementsAre("long", "short"));
    EXPECT_FALSE(manager->SoundPlaying("long"));
}

TEST_F(AudioSounds, EndCallbacksMayStartAndStopSounds) {
    platform::AudioSource* bSource = nullptr;
    // The callback adds one sound and stops another while the sweep is at work, so the sweep must
    // cope with entries that change under it.
    manager->Play(
        "short",
        [&](const std::string& id) {
            ended.push_back(id);
            bSource = manager->Play("b", Note(), false);
            manager->Stop("long");
        },
        false);
    // Has the same length as "short", so both end in the same sweep and their order can be
    // checked.
    manager->Play("short2", Note(), false);
    platform::AudioSource* longSource = manager->Play("long", Note(), false);
    ASSERT_TRUE(StepUntil([&] { return !ended.empty(); }));
    // "long" was stopped by the first callback, yet it is missing here and comes one step later:
    // the sweep settles what has ended before it runs the callbacks.
    EXPECT_THAT(ended, ElementsAre("short", "short2")) << "in start order";
    ASSERT_NE(bSource, nullptr);
    EXPECT_TRUE(bSource->IsPlaying());
    EXPECT_TRUE(manager->SoundPlaying("b"));
    EXPECT_FALSE(longSource->IsPlaying());

    Step();
    EXPECT_THAT(ended, ElementsAre("short", "short2", "long"));
    manager->Stop("b");
    Step();
    EXPECT_THAT(ended, ElementsAre("short", "short2", "long", "b")) << "the sound started by a callback is tracked";
}

TEST_F(AudioSounds, StopFindsTheFirstPoolSourcePlayingAClipOfTheSameName) {
    // Both ids lead to clips named "same". Sources are matched by clip name and not by id, so
    // asking for "dup2" finds the source that "dup1" started.
    platform::AudioSource* one = manager->Play("dup1", false, 1.0f);
    platform::AudioSource* two = manager->Play("dup2", false, 1.0f);
    EXPECT_EQ(manager->GetAudioSourceById("dup2"), one);
    manager->Stop("dup2");
    EXPECT_FALSE(one->IsPlaying());
    EXPECT_TRUE(two->IsPlaying());
    // With the first source silent, the same name now leads to the second, even when asked for by
    // the other id.
    EXPECT_EQ(manager->GetAudioSourceById("dup1"), two);
    EXPECT_EQ(manager->GetAudioSourceById("b"), nullptr);
}

TEST_F(AudioSounds, APitchGivenToAStartStaysOnThePoolSourceForLaterStarts) {
    platform::AudioSource* source = manager->Play("short", false, 1.5f);
    EXPECT_EQ(source->Pitch(), 1.5f);
    ASSERT_TRUE(StepUntil([&] { return !manager->SoundPlaying("short"); }));
    // PlayIfDifferent takes no pitch and leaves the 1.5 of the earlier start in place, while the
    // volume is set anew from the table's record (0.8).
    EXPECT_EQ(manager->PlayIfDifferent("long", false), source);
    EXPECT_EQ(source->Pitch(), 1.5f);
    EXPECT_EQ(source->Volume(), 0.8f);
    EXPECT_EQ(manager->PlayIfDifferent("long", false), nullptr) << "a tracked sound has that id";
    // "b" is not tracked, but PlayIfUnique refuses while any pool source plays; PlayIfDifferent
    // only minds its own id.
    EXPECT_EQ(manager->PlayIfUnique("b"), nullptr) << "a pool source plays";
}

TEST_F(AudioSounds, DynamicSoundsAreUntrackedReuseIdleSourcesAndKeepTheirOwnMute) {
    platform::AudioSource* pooled = manager->Play("long", false, 1.0f);
    platform::AudioSource* one = manager->PlayWithDynamicAudioSource("b");
    platform::AudioSource* two = manager->PlayWithDynamicAudioSource("c");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(&one->GetGameObject(), &manager->GetGameObject());
    EXPECT_TRUE(one->IsPlaying());
    EXPECT_FALSE(manager->SoundPlaying("b"));

    // Muting reaches the pool and the music but not the dynamic sources, whose mute flag belongs
    // to whoever asked for them.
    manager->SetMute(true);
    EXPECT_TRUE(manager->IsMuted());
    EXPECT_TRUE(pooled->mute);
    EXPECT_TRUE(Music().mute);
    EXPECT_FALSE(one->mute);
    EXPECT_FALSE(two->mute);

    one->Stop();
    EXPECT_EQ(manager->PlayWithDynamicAudioSource("a"), one) << "an idle extra source is reused";
    EXPECT_EQ(manager->PlayWithDynamicAudioSource("nowhere"), nullptr);
    // Unlike muting, this call does reach the dynamic sources; false spares only the music.
    manager->StopAllSounds(false);
    EXPECT_FALSE(one->IsPlaying());
    EXPECT_FALSE(two->IsPlaying());
    EXPECT_FALSE(pooled->IsPlaying());
}

TEST_F(AudioSounds, StopOperationsStopWhatTheySayAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(AudioManager&)> operation;
        std::set<std::string> playing;  // of "a", "long", "c" and "b" afterwards
        bool musicPlays;
    };
    // PlayUnique ends just "a" and leaves "long" and "c" alone, whereas StopOthersAndPlay clears
    // all three before "b" starts.
    const std::vector<Case> cases{
        {"StopAllSoundsExcept", [](AudioManager& m) { m.StopAllSoundsExcept("long"); }, {"long"}, true},
        {"StopOthersAndPlay", [](AudioManager& m) { m.StopOthersAndPlay("b", false); }, {"b"}, true},
        {"StopAllSounds without music", [](AudioManager& m) { m.StopAllSounds(false); }, {}, true},
        {"StopAllSounds with music", [](AudioManager& m) { m.StopAllSounds(true); }, {}, false},
        {"PlayUnique stops the first sound of the first table", [](AudioManager& m) { m.PlayUnique("b"); }, {"long", "c", "b"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, music included, and the step below lets the sweep drop
        // the old entries before new sounds start.
        manager->StopAllSounds(true);
        manager->PlayBackgroundMusic(Clip("music"));
        Step();
        for (const char* id : {"a", "long", "c"}) manager->Play(id, false, 1.0f);
        c.operation(*manager);
        // Asks for a source that plays now. SoundPlaying(id) would not do, since no step follows
        // the operation and stopped sounds would still be tracked.
        for (const char* id : {"a", "long", "c", "b"}) EXPECT_EQ(manager->GetAudioSourceById(id) != nullptr, c.playing.contains(id)) << id;
        EXPECT_EQ(manager->IsBackgroundMusicPlaying(), c.musicPlays);
    }
}

TEST_F(AudioSounds, AFadeOutLowersTheVolumeThenStopsAndTheLowerVolumeStays) {
    // Nothing plays yet, so the call has no source to fade and only logs.
    manager->StopWithFadeOut("long", 1.0f);
    EXPECT_TRUE(Logs().LoggedExactly(logger::Level::Warning, "Could Not Stop Audio Clip: long"));

    Step();
    platform::AudioSource* source = manager->Play("long", Note(), false);
    manager->StopWithFadeOut("long", 0.09f);
    // The first entry is the volume before any step, so entry i belongs to i frames of fading.
    std::vector<float> volumes{source->Volume()};
    for (int frame = 0; frame < 10 && source->IsPlaying(); ++frame) {
        Step();
        volumes.push_back(source->Volume());
    }
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(volumes.front(), 0.8f);
    // The volume falls in a straight line over 0.09 s: after 0.045 s it would be half of 0.8, that
    // is 0.4. The last entry is left out, as it belongs to the frame of the stop.
    for (size_t i = 1; i + 1 < volumes.size(); ++i) {
        EXPECT_NEAR(volumes[i], (1.0f - static_cast<float>(i) * kDt / 0.09f) * 0.8f, 1e-4f) << "frame " << i;
    }
    EXPECT_GE(volumes.size(), 6u);
    // The table's 0.8 is not put back on the source when the fade ends.
    EXPECT_LT(source->Volume(), 0.2f);
    Step();
    EXPECT_THAT(ended, ElementsAre("long"));
}

TEST_F(AudioSounds, CleanupStopsTheFadesAndTakesEveryClipAway) {
    platform::AudioSource* pooled = manager->Play("long", false, 1.0f);
    platform::AudioSource* dynamic = manager->PlayWithDynamicAudioSource("b");
    manager->PlayBackgroundMusic(Clip("music"));
    Step();
    // Ten seconds is far longer than the test, so the fade is certainly under way when Cleanup is
    // called.
    manager->StopWithFadeOut("long", 10.0f);
    Step();
    manager->Cleanup();
    for (platform::AudioSource* source : {pooled, dynamic, &Music()}) {
        EXPECT_EQ(source->Clip(), nullptr);
        EXPECT_FALSE(source->IsPlaying());
    }
    // A fade that was still alive would overwrite this value in the next frames.
    pooled->SetVolume(0.6f);
    Step(3);
    EXPECT_EQ(pooled->Volume(), 0.6f) << "the fade no longer runs";
}

TEST_F(AudioSounds, AButtonSoundPlaysItsIdOnThePool) {
    auto& button = platform::GameObject::Create("Button").AddComponent<ButtonSound>();
    button.buttonSoundID = "b";
    button.PlayButtonSound();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ButtonSound on 'Button' has no audio manager"));
    EXPECT_FALSE(manager->SoundPlaying("b"));
    // Hands over the manager by hand, as the container would. Before this call a press only logs
    // an error and starts nothing.
    button.Construct(*manager);
    button.PlayButtonSound();
    EXPECT_TRUE(manager->SoundPlaying("b"));
    EXPECT_EQ(manager->GetAudioSourceById("b")->Pitch(), 1.0f);
}

}  // namespace
}  // namespace gamesframework::testing::audio
