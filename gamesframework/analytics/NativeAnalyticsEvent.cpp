/*
 * Logs an event through the base class first and then offers it to the manager's native path, so
 * the ordinary log comes before the native one.
 */
#include "gamesframework/analytics/NativeAnalyticsEvent.h"

#include "gamesframework/analytics/AnalyticsManager.h"

namespace gamesframework {

NativeAnalyticsEvent::NativeAnalyticsEvent(logger::TbLogger& logger, std::string eventName,
                                           std::optional<std::vector<AnalyticsParameter>> analyticsParameters, int revision)
    : AnalyticsEvent(logger, ""),
      eventName_(std::move(eventName)),
      revision_(revision),
      analyticsParameters_(std::move(analyticsParameters)) {}

int NativeAnalyticsEvent::Flags() const { return AnalyticsManager::TYPE_NATIVE; }

void NativeAnalyticsEvent::Log() {
    AnalyticsEvent::Log();
    AnalyticsManager* manager = AnalyticsManager::Instance();
    // An empty list passes this test; an absent list, or no manager instance, ends here.
    if (manager && analyticsParameters_) manager->LogEvent(*this);
}

}  // namespace gamesframework
