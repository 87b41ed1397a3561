#include "gamesframework/analytics/BaseGameController.h"

#include "gamesframework/analytics/NativeHookLoggerEditor.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void BaseGameController::Construct(AudioManager& audioManager, logger::TbLogger& logger) {
    audioManager_ = &audioManager;
    logger_ = &logger;
}

void BaseGameController::Init(std::string gameName, std::string packName, bool /*startAnalytics*/) {
    if (!logger_) {
        platform::EngineLog::Error("BaseGameController.Init: no logger was injected (Construct); there is no hook logger to report to");
        return;
    }
    _analytics = std::make_unique<NativeHookLoggerEditor>(*logger_);
    _analyticsName = std::move(gameName);
    _analyticsPack = std::move(packName);
}

void BaseGameController::InitializeGame(std::string gameName, std::string packName) {
    _analyticsName = std::move(gameName);
    _analyticsPack = std::move(packName);
    LogPlayGame();
}

void BaseGameController::InitializeGame() { LogPlayGame(); }

void BaseGameController::LogPlayGame() {
    if (HasHookLogger("LogPlayGame")) _analytics->LogPlayGame(_analyticsName, _analyticsPack, origin());
}

void BaseGameController::LogExitGame() {
    if (HasHookLogger("LogExitGame")) _analytics->LogExitGame(_analyticsName, _analyticsPack, origin());
}

void BaseGameController::LogPlayed(const std::string& /*level*/) { LogExitGame(); }

void BaseGameController::OnApplicationPause(bool paused) {
    if (!_analytics) return;  // before Init there is nothing to report to
    if (paused) {
        LogExitGame();
    } else {
        LogPlayGame();
    }
}

void BaseGameController::OnDestroy() {
    AudioManager* audioManager = audioManager_.Get();
    if (!audioManager) return;
    audioManager->StopBackgroundMusic();
    audioManager->StopAllSounds(true);
    audioManager->Cleanup();
}

bool BaseGameController::HasHookLogger(const char* operation) const {
    if (_analytics) return true;
    platform::EngineLog::Warning(std::string("BaseGameController.") + operation + ": Init has not run, so there is no hook logger; nothing is reported");
    return false;
}

}  // namespace gamesframework
