#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesframework/audio/AudioData.h"
#include "gamesframework/audio/AudioSourceData.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "logger/FallbackLog.h"
#include "logger/TbLogger.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {

class AudioDataCollection;

// The open game's sound effects and background music. Sounds are addressed by id: the shared
// sound table first, then the registered scene tables, then the localized asset table. Effects play
// on a fixed pool of sources (or on extra sources made on demand); the music has a source of its own
// and changes through a per-frame fade-out/fade-in.
class AudioManager : public platform::Component {
public:
    enum class BgmState { Idle = 0, FadeOut = 1, FadeIn = 2 };
    using EndSoundNotification = AudioSourceData::Notification;

    static constexpr int AudioPoolSize = 9;
    static constexpr float MAX_VOLUME = 1.0f;

    // Template data.
    std::shared_ptr<platform::AudioClip> _bgm;                      // the default music; may be null
    platform::Ref<AudioDataCollection> _sharedAudioDataCollection;  // consulted before all others; may be unset
    std::string assetTableName;                                     // "" means the default asset table

    void Construct(logger::TbLogger& logger, ILocalizationManager& localizationManager);

    // Adds the music source and the pool to the manager's own object.
    void Awake() override;
    // The music step, then the sweep of the sounds that ended.
    void Update() override;

    // Sound tables.
    void RegisterAudioDataCollection(AudioDataCollection& collection);
    // Removes the first registration of the table.
    void UnregisterAudioDataCollection(AudioDataCollection& collection);
    const std::vector<platform::Ref<AudioDataCollection>>& AudioDataCollections() const { return audioDataCollections_; }
    void RegisterAudioDataCollectionBgm(std::shared_ptr<platform::AudioClip> clip, float volume, float pitch);
    void UnregisterAudioDataCollectionBgm();
    // Shared table, registered tables in order, then the localized asset table; a miss is logged.
    std::optional<AudioData> GetAudioDataById(const std::string& id);
    void SetAssetTableName(std::string assetTableName);

    // Effects: each returns the source that was started, or null when nothing started.
    platform::AudioSource* Play(const std::string& id, EndSoundNotification endSoundNotification, bool loop);
    // Sets the pitch; the other starts keep whatever pitch a pool source was left with.
    platform::AudioSource* Play(const std::string& id, bool loop, float pitch);
    platform::AudioSource* PlayUnique(const std::string& id);
    // Stops the first sound of the first registered table that has sounds.
    void StopCurrentAudioDataCollection();
    platform::AudioSource* PlayIfUnique(const std::string& id);
    platform::AudioSource* PlayIfDifferent(const std::string& id, bool loop);
    platform::AudioSource* StopOthersAndPlay(const std::string& id, bool loop);
    // Untracked: no end callback and no part in SoundPlaying(id).
    platform::AudioSource* PlayWithDynamicAudioSource(const std::string& id);
    // Any pool source plays.
    bool SoundPlaying() const;
    // A tracked sound has exactly this id.
    bool SoundPlaying(const std::string& id) const;
    void Stop(const std::string& id);
    // The first pool source playing a clip of the same name as the id's clip.
    platform::AudioSource* GetAudioSourceById(const std::string& id);
    void StopWithFadeOut(const std::string& id, float fadeTime);
    void StopAllSounds(bool stopBGM);
    void StopAllSoundsExcept(const std::string& id);
    // Stops every fade and takes the clips off every source.
    void Cleanup();
    // The music and the pool; extra sources keep their own flag.
    void SetMute(bool mute);
    bool IsMuted() const { return isMuted_; }

    // Music.
    void PlayBackgroundMusic();
    void PlayBackgroundMusic(std::shared_ptr<platform::AudioClip> bgm);
    void PlayCurrentBackgroundMusic();
    void StopBackgroundMusic();
    void StopBackgroundWithFade(bool disableAfterFade);
    void DecreaseBackgroundVolumeWithFade(float volume);
    void IncreaseBackgroundVolumeWithFade(float volume);
    // The volume the next fade aims at.
    void SetBackgroundVolume(float volume);
    float BackgroundVolume() const { return bgmVolume_; }
    bool IsBackgroundMusicPlaying() const;
    void SetAudioListenerActive(bool isEnabled);

    // The music the current scene wants; the state of the music change.
    const std::shared_ptr<platform::AudioClip>& CurrentBackgroundMusic() const { return currentBgm_; }
    BgmState BackgroundMusicState() const { return bgmState_; }
    platform::AudioSource* BackgroundAudioSource() const { return backgroundAudioSource_.Get(); }

private:
    void UpdateBgm();
    void SweepPlayingAudio();
    platform::AudioSource* FreePoolSource() const;
    std::shared_ptr<platform::AudioClip> FindLocalizedClip(const std::string& id);
    platform::Routine FadeOutSound(std::string id, float fadeTime);
    platform::Routine FadeOutAndStopBackground();
    platform::Routine VolumeFadeIn(float volume);
    platform::Routine VolumeFadeOut(float volume);
    // The music source; an error is logged when it is gone (the manager never woke).
    platform::AudioSource* Music(const char* operation) const;
    bool IsNumber(float value, const char* operation) const;

    logger::FallbackLog log_;
    ILocalizationManager* localizationManager_ = nullptr;

    float bgmVolume_ = 0.5f;
    float bgmPitch_ = 1.0f;
    bool isMuted_ = false;

    std::vector<platform::Ref<platform::AudioSource>> audioSources_;
    std::vector<platform::Ref<platform::AudioSource>> dynamicAudioSources_;
    platform::Ref<platform::AudioSource> backgroundAudioSource_;
    platform::Ref<platform::AudioListener> audioListener_;

    std::vector<AudioSourceData> playingAudioList_;
    std::vector<AudioSourceData> stoppedAudioList_;
    std::vector<platform::Ref<AudioDataCollection>> audioDataCollections_;

    BgmState bgmState_ = BgmState::Idle;
    std::shared_ptr<platform::AudioClip> currentBgm_;
    std::shared_ptr<platform::AudioClip> nextBackgroundMusic_;
    bool disableAfterFadeOut_ = false;
};

}  // namespace gamesframework
