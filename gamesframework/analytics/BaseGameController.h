#pragma once

#include <memory>
#include <string>

#include "gamesframework/analytics/IAnalyticsNativeHookLogger.h"
#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// Base of a game's main controller: reports play and exit to the native hook logger (play when the
// game initialises and when the application resumes, exit when it pauses or a level is played) and
// clears the audio when destroyed. There is no hook logger until Init: a pause or resume before it
// reports nothing. A derived class that overrides OnDestroy calls this one; one that overrides
// LogPlayed() adds `using BaseGameController::LogPlayed;` so the level overload stays visible.
class BaseGameController : public platform::Component {
public:
    void Construct(AudioManager& audioManager, logger::TbLogger& logger);

    // Makes the hook logger and keeps the names; the start flag is not used.
    void Init(std::string gameName, std::string packName, bool startAnalytics);
    // Keeps the names, then reports play.
    void InitializeGame(std::string gameName, std::string packName);
    void InitializeGame();

    void LogPlayGame();
    void LogExitGame();
    // Reports exit; the level is not written anywhere.
    void LogPlayed(const std::string& level);
    // What a finished play logs: each game says.
    virtual void LogPlayed() = 0;

    void OnApplicationPause(bool paused) override;
    // Stops the music and every sound and clears the clips, when the audio manager still lives.
    void OnDestroy() override;

protected:
    // Where the game was opened from, in the play and exit lines.
    virtual std::string origin() const { return ""; }
    // What Construct was given; null before it, and the audio manager once it is destroyed.
    AudioManager* Audio() const { return audioManager_.Get(); }
    logger::TbLogger* Logger() const { return logger_; }

private:
    // False, with a warning, before Init.
    bool HasHookLogger(const char* operation) const;

    platform::Ref<AudioManager> audioManager_;
    logger::TbLogger* logger_ = nullptr;
    std::unique_ptr<IAnalyticsNativeHookLogger> analytics_;
    std::string analyticsName_;
    std::string analyticsPack_;
};

}  // namespace gamesframework
