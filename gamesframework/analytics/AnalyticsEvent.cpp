/*
 * Logs an event's start, and on Log reads its name, parameters and mask as they stand at that
 * moment for the manager.
 */
#include "gamesframework/analytics/AnalyticsEvent.h"

#include "gamesframework/analytics/AnalyticsManager.h"

namespace gamesframework {

AnalyticsEvent::AnalyticsEvent(logger::TbLogger& logger, std::string_view startName) : logger(logger) {
    logger.LogInfo("[AnalyticsEvent]: new " + std::string(startName) + " event started");
}

void AnalyticsEvent::Log() {
    if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->LogEvent(Name(), Parameters(), Flags());
}

}  // namespace gamesframework
