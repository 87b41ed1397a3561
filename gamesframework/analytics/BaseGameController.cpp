/*
 * Turns a game's life-cycle calls into play and exit reports on one hook logger, and silences the
 * audio on destruction. Construct has to come before Init, because Init builds the hook logger on
 * the injected logger. The two names are shared state: whichever of Init and the two-name
 * InitializeGame ran last decides what later reports carry.
 */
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
    // The hook logger keeps a reference to *logger_, so the injected logger must outlive it. A
    // second Init replaces the hook logger.
    analytics_ = std::make_unique<NativeHookLoggerEditor>(*logger_);
    analyticsName_ = std::move(gameName);
    analyticsPack_ = std::move(packName);
}

void BaseGameController::InitializeGame(std::string gameName, std::string packName) {
    analyticsName_ = std::move(gameName);
    analyticsPack_ = std::move(packName);
    LogPlayGame();
}

void BaseGameController::InitializeGame() { LogPlayGame(); }

void BaseGameController::LogPlayGame() {
    if (HasHookLogger("LogPlayGame")) analytics_->LogPlayGame(analyticsName_, analyticsPack_, origin());
}

void BaseGameController::LogExitGame() {
    if (HasHookLogger("LogExitGame")) analytics_->LogExitGame(analyticsName_, analyticsPack_, origin());
}

void BaseGameController::LogPlayed(const std::string& /*level*/) { LogExitGame(); }

void BaseGameController::OnApplicationPause(bool paused) {
    if (!analytics_) return;  // before Init there is nothing to report to
    if (paused) {
        LogExitGame();
    } else {
        LogPlayGame();
    }
}

void BaseGameController::OnDestroy() {
    AudioManager* audioManager = audioManager_.Get();
    if (!audioManager) return;
    // StopAllSounds(true) would stop the music source but keep a track that is waiting to fade in.
    // This call drops that track too, so the manager's next Update cannot start it.
    audioManager->StopBackgroundMusic();
    audioManager->StopAllSounds(true);
    audioManager->Cleanup();
}

bool BaseGameController::HasHookLogger(const char* operation) const {
    if (analytics_) return true;
    platform::EngineLog::Warning(std::string("BaseGameController.") + operation +
                                 ": Init has not run, so there is no hook logger; nothing is reported");
    return false;
}

}  // namespace gamesframework
