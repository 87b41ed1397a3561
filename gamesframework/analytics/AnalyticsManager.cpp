/*
 * Routes analytics events to the injected logger. Construct must run before Awake, which makes the
 * two specialised loggers from it; each LogEvent first asks Ready and drops the event when they
 * are missing.
 */
#include "gamesframework/analytics/AnalyticsManager.h"

#include "gamesframework/analytics/NativeAnalyticsEvent.h"
#include "gamesframework/analytics/NativeHookLoggerEditor.h"
#include "gamesframework/analytics/VimoLoggerEditor.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

// Keeps the address only, so the logger must outlive the manager.
void AnalyticsManager::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void AnalyticsManager::Awake() {
    // Runs before the logger check, so the base's singleton step happens even when no logger was
    // injected.
    GameSingleton::Awake();
    if (!logger_) {
        platform::EngineLog::Error(
            "AnalyticsManager.Awake: no logger was injected (Construct) before the manager woke; its events are not logged");
        return;
    }
    _vimoLogger = std::make_unique<VimoLoggerEditor>(*logger_);
    _nativeHookLogger = std::make_unique<NativeHookLoggerEditor>(*logger_);
}

void AnalyticsManager::LogEvent(const std::string& eventId, const ParameterDictionary& parameters, int typeMask) {
    if (!Ready()) return;
    // The mask is tested bit by bit: 34 (2 + 32) contains TYPE_VIMO, while 9 (1 + 8) does not and
    // reaches just the text log below.
    if (typeMask & TYPE_VIMO) _vimoLogger->LogEvent(eventId, parameters);
    std::string text = Tag() + " Event: " + eventId;
    for (const auto& [key, value] : parameters) text += "\n" + Tag() + " Parameter[" + key + "] = " + value;
    logger_->LogInfo(text);
}

void AnalyticsManager::LogEvent(const std::string& eventId, int typeMask) {
    if (!Ready()) return;
    if (typeMask & TYPE_VIMO) _vimoLogger->LogEvent(eventId);
    logger_->LogInfo(Tag() + " Event: " + eventId);
}

void AnalyticsManager::LogEvent(const NativeAnalyticsEvent& nativeAnalyticsEvent) {
    if (!Ready()) return;
    _nativeHookLogger->LogEvent(nativeAnalyticsEvent);
}

bool AnalyticsManager::Ready() const {
    // One pointer answers for both loggers, as Awake makes them together after its check of
    // logger_.
    if (_vimoLogger) return true;
    platform::EngineLog::Error(
        "AnalyticsManager.LogEvent: the manager has no logger (none was injected before it woke); the event is dropped");
    return false;
}

}  // namespace gamesframework
