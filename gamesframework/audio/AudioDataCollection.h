#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamesframework/audio/AudioData.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {

class AudioManager;

// A scene's sound table. While enabled it is registered with the audio manager and, when it has
// music, makes that music the manager's current one.
class AudioDataCollection : public platform::Component {
public:
    // Scene data.
    std::vector<AudioData> Sounds;
    std::shared_ptr<platform::AudioClip> _bgm;  // may be null
    float _bgmVolume = 0.5f;
    float _bgmPitch = 1.0f;

    void Construct(AudioManager& audioManager);

    // Indexes Sounds (a repeated id keeps the last record) and drops the clone suffix of the name.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Null when the id is not in the table.
    const AudioData* GetAudioDataById(const std::string& id) const;

private:
    std::unordered_map<std::string, AudioData> indexedAudioClips_;
    platform::Ref<AudioManager> audioManager_;
};

}  // namespace gamesframework
