#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::pipoloop {

// One sound a cutscene can play by name, through the game's audio manager.
struct Sound {
    std::string audioName;
    float pitch = 1.0f;
    bool loop = false;
};

// The cutscene's sounds by name.
class CutsceneAudioManager : public platform::Component {
public:
    // Template data; names are unique.
    std::vector<Sound> sounds;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger);

    // Maps the sounds by name.
    void Awake() override;
    // Stops the looping sounds, which would outlive the cutscene.
    void OnDestroy() override;

    // An unknown name logs a warning and an error, and plays nothing.
    void PlaySound(const std::string& soundName);

private:
    platform::Ref<gamesframework::AudioManager> audioManager_;
    logger::TbLogger* logger_ = nullptr;
    std::map<std::string, Sound, std::less<>> soundsDict_;
};

}  // namespace games::pipoloop
