#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gamesframework/analytics/AnalyticsEvent.h"
#include "gamesframework/analytics/AnalyticsParameter.h"

namespace gamesframework {

// An event meant for the host's native analytics hooks: logged by the manager as an ordinary event,
// then, when it carries parameters, handed to the native hook logger as well.
class NativeAnalyticsEvent : public AnalyticsEvent {
public:
    // The start line carries an empty name: the event name is not stored yet while the base is built.
    NativeAnalyticsEvent(logger::TbLogger& logger, std::string eventName,
                         std::optional<std::vector<AnalyticsParameter>> analyticsParameters, int revision);

    int Flags() const override;
    std::string Name() const override { return eventName_; }
    void Finish() override {}
    void Log() override;

    const std::string& EventName() const { return eventName_; }
    int Revision() const { return revision_; }
    // None is not the same as empty: only an event that has a list reaches the native hook logger.
    const std::optional<std::vector<AnalyticsParameter>>& AnalyticsParameters() const { return analyticsParameters_; }

private:
    std::string eventName_;
    int revision_;
    std::optional<std::vector<AnalyticsParameter>> analyticsParameters_;
};

}  // namespace gamesframework
