#pragma once

#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// A sound started on a pool source, with the callback owed once it ends. The source may have been
// taken over by a newer sound since: the entry then follows that sound.
class AudioSourceData {
public:
    using Notification = std::function<void(const std::string&)>;

    AudioSourceData(std::string id, platform::AudioSource& audioSource, Notification endSoundNotification);

    const std::string& Id() const { return id_; }
    // The source exists, has a clip and plays (whatever clip that is).
    bool IsPlaying() const;
    // Calls the callback, when there is one, with the id.
    void EndSoundNotification() const;
    void StopAudio() const;

private:
    std::string id_;
    platform::Ref<platform::AudioSource> audioSource_;
    Notification endSoundNotification_;
};

}  // namespace gamesframework
