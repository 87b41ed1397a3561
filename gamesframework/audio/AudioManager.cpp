/*
 * Plays effects on a fixed pool of sources plus a growing set of dynamic ones, and music on a
 * source of its own. An effect's id is resolved to a clip and volume, and a pooled sound is then
 * listed until Update finds it has ended and runs its notification. A music request only stores
 * the next track; Update carries out the change over many frames. The volume coroutines act on
 * that same music source, so most entry points cancel or reset one mechanism before using the
 * other. Awake must have created the sources first.
 */
#include "gamesframework/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "gamesframework/audio/AudioDataCollection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

// Counted per frame and not per second, so a music change takes longer at a low frame rate.
constexpr float kMusicStep = 0.03f;  // volume change per frame of a music change
// Lowering the volume from 0.5 to 0 takes about 50 steps, each followed by a wait of kFadeWait
// seconds.
constexpr float kFadeStep = 0.01f;   // volume change per wait of the volume fades
constexpr float kFadeWait = 0.01f;

// The tolerance is relative for large values and has a fixed floor of about 9.5e-7 for small ones.
// Without the floor, 0 and 1e-8 would count as different, since the relative part is then only
// 1e-14.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

}  // namespace

void AudioManager::Construct(logger::TbLogger& logger, ILocalizationManager& localizationManager) {
    log_.Bind(logger);
    localizationManager_ = &localizationManager;
}

void AudioManager::Awake() {
    backgroundAudioSource_ = &GetGameObject().AddComponent<platform::AudioSource>();
    audioListener_ = GetComponent<platform::AudioListener>();
    // Must run before a table registers its music, because it sets the current track back to the
    // manager's own.
    currentBgm_ = _bgm;
    // The pool gets its full size here and does not grow later; Play returns null when every
    // source is busy.
    for (int i = 0; i < AudioPoolSize; ++i) audioSources_.emplace_back(&GetGameObject().AddComponent<platform::AudioSource>());
}

void AudioManager::Update() {
    UpdateBgm();
    SweepPlayingAudio();
}

// ---- Sound tables

void AudioManager::RegisterAudioDataCollection(AudioDataCollection& collection) { audioDataCollections_.emplace_back(&collection); }

void AudioManager::UnregisterAudioDataCollection(AudioDataCollection& collection) {
    // Only the first match is erased, so a table registered twice has to be removed twice. Entries
    // whose table was destroyed match nothing and are skipped by the lookups.
    auto it = std::find_if(audioDataCollections_.begin(), audioDataCollections_.end(),
                           [&](const platform::Ref<AudioDataCollection>& registered) { return registered.Get() == &collection; });
    if (it != audioDataCollections_.end()) audioDataCollections_.erase(it);
}

void AudioManager::RegisterAudioDataCollectionBgm(std::shared_ptr<platform::AudioClip> clip, float volume, float pitch) {
    // Both numbers are checked before anything is stored, so a NaN pitch leaves the track and
    // volume unchanged as well. Nothing starts playing here; the track waits for
    // PlayBackgroundMusic().
    if (!IsNumber(volume, "RegisterAudioDataCollectionBgm") || !IsNumber(pitch, "RegisterAudioDataCollectionBgm")) return;
    currentBgm_ = std::move(clip);
    bgmVolume_ = volume;
    bgmPitch_ = pitch;
}

// Affects the next PlayBackgroundMusic(); the track that is sounding now plays on.
void AudioManager::UnregisterAudioDataCollectionBgm() { currentBgm_ = _bgm; }

std::optional<AudioData> AudioManager::GetAudioDataById(const std::string& id) {
    // The shared table wins over scene tables, those are searched in order of registration, and a
    // localized clip is the last resort. A record found with a null clip still ends the search,
    // which is why callers test Audio separately.
    if (const AudioDataCollection* shared = _sharedAudioDataCollection.Get()) {
        if (const AudioData* data = shared->GetAudioDataById(id)) return *data;
    }
    for (const platform::Ref<AudioDataCollection>& registered : audioDataCollections_) {
        if (const AudioDataCollection* collection = registered.Get()) {
            if (const AudioData* data = collection->GetAudioDataById(id)) return *data;
        }
    }
    if (std::shared_ptr<platform::AudioClip> clip = FindLocalizedClip(id)) return AudioData(id, std::move(clip), 1.0f);
    log_.Info("Audio error. Clip not found: " + id);
    return std::nullopt;
}

void AudioManager::SetAssetTableName(std::string name) { assetTableName = std::move(name); }

std::shared_ptr<platform::AudioClip> AudioManager::FindLocalizedClip(const std::string& id) {
    // Before Construct there is nothing to ask, and the lookup simply counts as a miss.
    if (!localizationManager_) return nullptr;
    return localizationManager_->GetLocalizedAsset<platform::AudioClip>(id, assetTableName);
}

// ---- Effects

platform::AudioSource* AudioManager::Play(const std::string& id, EndSoundNotification endSoundNotification, bool loop) {
    platform::AudioSource* source = FreePoolSource();
    if (!source) return nullptr;
    source->loop = loop;
    std::optional<AudioData> data = GetAudioDataById(id);
    // When Play returns null the notification is dropped without being called, because only listed
    // sounds are swept.
    if (!data) return nullptr;
    source->SetClip(data->Audio);
    if (!data->Audio) return nullptr;
    source->SetVolume(data->Volume);
    source->Play();
    // From here the sweep handles the ending: once the entry no longer plays, it leaves the list
    // and its notification runs.
    playingAudioList_.emplace_back(id, *source, std::move(endSoundNotification));
    return source;
}

platform::AudioSource* AudioManager::Play(const std::string& id, bool loop, float pitch) {
    platform::AudioSource* source = Play(id, EndSoundNotification{}, loop);
    if (source) source->SetPitch(pitch);
    return source;
}

platform::AudioSource* AudioManager::PlayUnique(const std::string& id) {
    StopCurrentAudioDataCollection();
    return Play(id, false, 1.0f);
}

// Stops one sound at most: the first record of the first live table that has any. Later tables are
// not tried, even when that sound was not playing.
void AudioManager::StopCurrentAudioDataCollection() {
    for (const platform::Ref<AudioDataCollection>& registered : audioDataCollections_) {
        const AudioDataCollection* collection = registered.Get();
        if (!collection || collection->Sounds.empty()) continue;
        const std::string id = collection->Sounds.front().Id;
        Stop(id);
        return;
    }
}

platform::AudioSource* AudioManager::PlayIfUnique(const std::string& id) {
    if (SoundPlaying()) return nullptr;
    return Play(id, false, 1.0f);
}

platform::AudioSource* AudioManager::PlayIfDifferent(const std::string& id, bool loop) {
    if (SoundPlaying(id)) return nullptr;
    return Play(id, EndSoundNotification{}, loop);
}

platform::AudioSource* AudioManager::StopOthersAndPlay(const std::string& id, bool loop) {
    // Music and dynamic sources are not in this list and play on. The entries stay listed until
    // the next sweep.
    for (const AudioSourceData& entry : playingAudioList_) entry.StopAudio();
    return Play(id, EndSoundNotification{}, loop);
}

// Reuses an idle dynamic source or adds one, so the set grows to the largest number of sounds that
// overlapped: three at once make three sources, and a fourth call after one has ended adds none.
// These sounds are not listed, so they have no notification and Stop(id) does not find them.
platform::AudioSource* AudioManager::PlayWithDynamicAudioSource(const std::string& id) {
    platform::AudioSource* source = nullptr;
    for (const platform::Ref<platform::AudioSource>& dynamic : dynamicAudioSources_) {
        platform::AudioSource* candidate = dynamic.Get();
        if (candidate && !candidate->IsPlaying()) {
            source = candidate;
            break;
        }
    }
    if (!source) {
        source = &GetGameObject().AddComponent<platform::AudioSource>();
        dynamicAudioSources_.emplace_back(source);
    }
    source->loop = false;
    std::optional<AudioData> data = GetAudioDataById(id);
    if (!data || !data->Audio) return nullptr;
    source->SetClip(data->Audio);
    source->SetVolume(data->Volume);
    source->Play();
    return source;
}

// Looks at the pool only; music and dynamic sources do not count, so PlayIfUnique can start a
// sound over them.
bool AudioManager::SoundPlaying() const {
    return std::any_of(audioSources_.begin(), audioSources_.end(),
                       [](const platform::Ref<platform::AudioSource>& source) { return source && source->IsPlaying(); });
}

// Answers from the list and not from the sources, so a sound that has just ended still counts
// until the next sweep.
bool AudioManager::SoundPlaying(const std::string& id) const {
    return std::any_of(playingAudioList_.begin(), playingAudioList_.end(), [&](const AudioSourceData& entry) { return entry.Id() == id; });
}

void AudioManager::Stop(const std::string& id) {
    if (platform::AudioSource* source = GetAudioSourceById(id)) source->Stop();
}

platform::AudioSource* AudioManager::GetAudioSourceById(const std::string& id) {
    std::optional<AudioData> data = GetAudioDataById(id);
    if (!data || !data->Audio) return nullptr;
    for (const platform::Ref<platform::AudioSource>& pooled : audioSources_) {
        platform::AudioSource* source = pooled.Get();
        // Sources are matched by clip name, not by id, so two ids whose clips share a name find
        // the same source. With two copies playing, the first in pool order is returned, and
        // Stop(id) ends just that one.
        if (source && source->Clip() && source->Clip()->Name() == data->Audio->Name() && source->IsPlaying()) return source;
    }
    return nullptr;
}

void AudioManager::StopWithFadeOut(const std::string& id, float fadeTime) {
    if (!IsNumber(fadeTime, "StopWithFadeOut")) return;
    StartCoroutine(FadeOutSound(id, fadeTime));
}

// Listed entries are left in place here; the next sweep removes them and runs their notifications.
void AudioManager::StopAllSounds(bool stopBGM) {
    platform::AudioSource* music = backgroundAudioSource_.Get();
    if (stopBGM && music && music->IsPlaying()) music->Stop();
    for (const auto* sources : {&audioSources_, &dynamicAudioSources_}) {
        for (const platform::Ref<platform::AudioSource>& source : *sources) {
            if (source && source->IsPlaying()) source->Stop();
        }
    }
}

void AudioManager::StopAllSoundsExcept(const std::string& id) {
    for (const AudioSourceData& entry : playingAudioList_) {
        if (entry.IsPlaying() && entry.Id() != id) entry.StopAudio();
    }
}

void AudioManager::Cleanup() {
    // Fades end first, so none goes on changing the volume of a source whose clip has been taken
    // away.
    StopAllCoroutines();
    if (platform::AudioSource* music = backgroundAudioSource_.Get()) music->SetClip(nullptr);
    for (const auto* sources : {&audioSources_, &dynamicAudioSources_}) {
        for (const platform::Ref<platform::AudioSource>& source : *sources) {
            if (source) source->SetClip(nullptr);
        }
    }
}

void AudioManager::SetMute(bool mute) {
    isMuted_ = mute;
    if (platform::AudioSource* music = backgroundAudioSource_.Get()) music->mute = mute;
    for (const platform::Ref<platform::AudioSource>& source : audioSources_) {
        if (source) source->mute = mute;
    }
}

// ---- Music

void AudioManager::PlayBackgroundMusic() {
    // With no current track this does nothing, which avoids the overload's warning about a missing
    // clip.
    if (currentBgm_) PlayBackgroundMusic(currentBgm_);
}

void AudioManager::PlayBackgroundMusic(std::shared_ptr<platform::AudioClip> bgm) {
    if (!bgm) {
        log_.Warning("AudioManager.PlayBackgroundMusic: no clip given; the music stays as it is");
        return;
    }
    platform::AudioSource* music = Music("PlayBackgroundMusic");
    if (!music) return;
    // An empty source, or a track neither loaded nor already awaited, begins a change. With A
    // playing, a request for B starts the fade-out; asking for B again matches neither branch, so
    // the running change is not restarted.
    if (!music->Clip() || (music->Clip() != bgm && bgm != nextBackgroundMusic_)) {
        nextBackgroundMusic_ = std::move(bgm);
        // A source that is not playing has nothing to fade out and goes straight to loading the
        // new track.
        bgmState_ = music->IsPlaying() ? BgmState::FadeOut : BgmState::FadeIn;
    } else if (music->Clip() == bgm) {
        PlayCurrentBackgroundMusic();
    }
}

void AudioManager::PlayCurrentBackgroundMusic() {
    StopAllCoroutines();
    platform::AudioSource* music = Music("PlayCurrentBackgroundMusic");
    if (!music) return;
    if (music->IsPlaying()) {
        // Music that can be heard is left alone; only a track running at volume 0 is restarted.
        if (music->Volume() != 0.0f) return;
        // After this stop the source no longer plays, so if PlayBackgroundMusic() comes back to
        // this method for the same track, it takes the fade-in path below and does not loop.
        StopBackgroundMusic();
        music->SetVolume(bgmVolume_);
        PlayBackgroundMusic();
        return;
    }
    // Set to silence before playing, so that the track does not begin at its old volume.
    music->SetVolume(0.0f);
    StartCoroutine(VolumeFadeIn(bgmVolume_));
    music->Play();
}

void AudioManager::StopBackgroundMusic() {
    // Without clearing the pending track, the next Update would carry on with the change and start
    // music again.
    nextBackgroundMusic_ = nullptr;
    bgmState_ = BgmState::Idle;
    if (platform::AudioSource* music = Music("StopBackgroundMusic")) music->Stop();
}

void AudioManager::StopBackgroundWithFade(bool disableAfterFade) {
    disableAfterFadeOut_ = disableAfterFade;
    // Dropping the pending track keeps UpdateBgm from raising the volume while the coroutine
    // lowers it.
    nextBackgroundMusic_ = nullptr;
    bgmState_ = BgmState::Idle;
    StartCoroutine(FadeOutAndStopBackground());
}

void AudioManager::DecreaseBackgroundVolumeWithFade(float volume) {
    if (!IsNumber(volume, "DecreaseBackgroundVolumeWithFade")) return;
    // An earlier volume fade would work against the new one on the same source. This also ends the
    // manager's other coroutines, such as a sound fading out.
    StopAllCoroutines();
    StartCoroutine(VolumeFadeOut(volume));
}

void AudioManager::IncreaseBackgroundVolumeWithFade(float volume) {
    if (!IsNumber(volume, "IncreaseBackgroundVolumeWithFade")) return;
    StopAllCoroutines();
    StartCoroutine(VolumeFadeIn(volume));
}

void AudioManager::SetBackgroundVolume(float volume) {
    if (!IsNumber(volume, "SetBackgroundVolume")) return;
    // Only the target is stored. A change in progress in UpdateBgm follows it from the next frame,
    // while a VolumeFadeIn already running keeps the target it was given.
    bgmVolume_ = volume;
}

bool AudioManager::IsBackgroundMusicPlaying() const {
    const platform::AudioSource* music = backgroundAudioSource_.Get();
    return music && music->IsPlaying();
}

void AudioManager::SetAudioListenerActive(bool isEnabled) {
    if (platform::AudioListener* listener = audioListener_.Get()) listener->SetEnabled(isEnabled);
}

// ---- Per-frame steps

void AudioManager::UpdateBgm() {
    platform::AudioSource* music = backgroundAudioSource_.Get();
    if (!nextBackgroundMusic_ || !music) return;
    if (bgmState_ == BgmState::FadeOut) {
        // From 0.5, sixteen frames bring the volume to about 0.02. That is within one step, so the
        // seventeenth sets it to exactly 0, stops the old track and goes on to the fade-in in the
        // same call.
        if (music->Volume() > kMusicStep) {
            music->SetVolume(music->Volume() - kMusicStep);
            return;
        }
        music->SetVolume(0.0f);
        music->Stop();
        bgmState_ = BgmState::FadeIn;
        if (disableAfterFadeOut_) SetAudioListenerActive(false);
    }
    if (bgmState_ != BgmState::FadeIn) return;
    // True on the first fade-in pass only; later frames find the clip loaded and just raise the
    // volume, so the track is not restarted each frame.
    if (music->Clip() != nextBackgroundMusic_) {
        music->loop = true;
        music->SetClip(nextBackgroundMusic_);
        music->SetVolume(0.0f);
        music->Play();
    }
    if (!Approximately(music->Pitch(), bgmPitch_)) music->SetPitch(bgmPitch_);
    // The source cannot go above MAX_VOLUME, so a higher target would never be reached.
    if (music->Volume() < std::min(bgmVolume_, MAX_VOLUME)) {
        // For a target of 0.5, seventeen steps reach about 0.51; the next frame finds the target
        // passed and writes exactly 0.5.
        music->SetVolume(music->Volume() + kMusicStep);
        return;
    }
    music->SetVolume(bgmVolume_);
    // With no pending track, later calls return at the top, whatever bgmState_ holds.
    nextBackgroundMusic_ = nullptr;
}

// Callbacks may start or stop sounds, so they run only once the playing list is settled.
void AudioManager::SweepPlayingAudio() {
    stoppedAudioList_.clear();
    size_t kept = 0;
    // Packs the list in place and keeps its order. With A, B and C listed and B ended, B moves to
    // the stopped list, C moves to index 1, kept ends at 2 and the leftover tail is erased.
    for (size_t i = 0; i < playingAudioList_.size(); ++i) {
        if (!playingAudioList_[i].IsPlaying()) {
            stoppedAudioList_.push_back(std::move(playingAudioList_[i]));
            continue;
        }
        // The test avoids moving an entry onto itself while nothing has been removed yet.
        if (kept != i) playingAudioList_[kept] = std::move(playingAudioList_[i]);
        ++kept;
    }
    playingAudioList_.erase(playingAudioList_.begin() + static_cast<std::ptrdiff_t>(kept), playingAudioList_.end());
    // A sound started by a notification joins the settled list and is first examined in the next
    // Update.
    for (size_t i = 0; i < stoppedAudioList_.size(); ++i) stoppedAudioList_[i].EndSoundNotification();
    stoppedAudioList_.clear();
}

platform::AudioSource* AudioManager::FreePoolSource() const {
    for (const platform::Ref<platform::AudioSource>& pooled : audioSources_) {
        platform::AudioSource* source = pooled.Get();
        if (source && !source->IsPlaying()) return source;
    }
    return nullptr;
}

// ---- Fades

platform::Routine AudioManager::FadeOutSound(std::string id, float fadeTime) {
    // Held as a Ref because the source may be destroyed during a wait; the test after each wait
    // depends on it.
    platform::Ref<platform::AudioSource> source = GetAudioSourceById(id);
    if (!source) {
        log_.Warning("Could Not Stop Audio Clip: " + id);
        co_return;
    }
    float elapsed = 0.0f;
    const float startVolume = source->Volume();
    while (elapsed < fadeTime) {
        // Falls in a straight line from the volume found at the start: from 0.8 with a fade time
        // of 2, the volume is 0.6 at 0.5 seconds. A fade time of zero or less skips the loop and
        // stops the sound at once, so there is no division by zero.
        source->SetVolume((1.0f - elapsed / fadeTime) * startVolume);
        elapsed += platform::Time::DeltaTime();
        co_await platform::WaitForSeconds{kFadeWait};
        if (!source) co_return;
    }
    source->Stop();
}

platform::Routine AudioManager::FadeOutAndStopBackground() {
    // The fade only brings the volume down and leaves the source playing, so the stop has to wait
    // until the whole fade is done.
    co_await VolumeFadeOut(0.0f);
    StopBackgroundMusic();
}

platform::Routine AudioManager::VolumeFadeIn(float volume) {
    // An earlier fade-out may have switched the listener off, and the rising music would then go
    // unheard.
    SetAudioListenerActive(true);
    const float target = std::min(volume, MAX_VOLUME);  // a target the source cannot reach would never end
    // The source is fetched again after each wait, since it may have been destroyed. A volume
    // already at or above the target is left as it is, and the last step can pass the target by
    // less than kFadeStep.
    for (platform::AudioSource* music = backgroundAudioSource_.Get(); music && music->Volume() < target;
         music = backgroundAudioSource_.Get()) {
        music->SetVolume(music->Volume() + kFadeStep);
        co_await platform::WaitForSeconds{kFadeWait};
    }
}

platform::Routine AudioManager::VolumeFadeOut(float volume) {
    const float target = std::max(volume, 0.0f);  // likewise below the range
    for (platform::AudioSource* music = backgroundAudioSource_.Get(); music && music->Volume() > target;
         music = backgroundAudioSource_.Get()) {
        music->SetVolume(music->Volume() - kFadeStep);
        co_await platform::WaitForSeconds{kFadeWait};
    }
    if (disableAfterFadeOut_) {
        // Cleared as it is used, so a later fade-out leaves the listener on unless
        // StopBackgroundWithFade asks for it again.
        disableAfterFadeOut_ = false;
        SetAudioListenerActive(false);
    }
}

// ---- Helpers

platform::AudioSource* AudioManager::Music(const char* operation) const {
    platform::AudioSource* music = backgroundAudioSource_.Get();
    if (!music)
        platform::EngineLog::Error(std::string("AudioManager.") + operation + ": there is no music source (the manager has not woken)");
    return music;
}

bool AudioManager::IsNumber(float value, const char* operation) const {
    // Comparisons with NaN are false, so a NaN target would end the fade-in test at once and
    // UpdateBgm would write NaN to the source. Infinities pass here and are limited by the min and
    // max of the fades.
    if (!std::isnan(value)) return true;
    log_.Warning(std::string("AudioManager.") + operation + ": NaN is not a volume, pitch or time; ignored");
    return false;
}

}  // namespace gamesframework
