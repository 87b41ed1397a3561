#pragma once

#include <string>
#include <string_view>

#include "gamesframework/analytics/IAnalyticsLogger.h"
#include "logger/TbLogger.h"
#include "platform/core/Stopwatch.h"

namespace gamesframework {

// A named record of what happened in a play session, with text parameters and a mask of the
// services it is meant for. Logged through the scene's AnalyticsManager; nothing leaves the device.
class AnalyticsEvent {
public:
    virtual ~AnalyticsEvent() = default;
    AnalyticsEvent(const AnalyticsEvent&) = delete;
    AnalyticsEvent& operator=(const AnalyticsEvent&) = delete;

    // Bits of the AnalyticsManager TYPE_ constants.
    virtual int Flags() const = 0;
    virtual std::string Name() const = 0;
    // Fills the final parameters.
    virtual void Finish() = 0;
    // Hands name, parameters and flags to the AnalyticsManager instance; dropped when there is none.
    virtual void Log();

    void Pause() { _stopwatch.Stop(); }
    void Resume() { _stopwatch.Start(); }

    const ParameterDictionary& Parameters() const { return parameters_; }
    void SetParameters(ParameterDictionary parameters) { parameters_ = std::move(parameters); }

protected:
    // Logs "[AnalyticsEvent]: new <startName> event started". `startName` is the name the concrete
    // event has while the base is built (a constant of its kind), as its Name() cannot be reached yet.
    AnalyticsEvent(logger::TbLogger& logger, std::string_view startName);

    ParameterDictionary& MutableParameters() { return parameters_; }

    logger::TbLogger& logger;
    // The play time; stopped at construction, started by the concrete event.
    platform::Stopwatch _stopwatch;

private:
    ParameterDictionary parameters_;
};

}  // namespace gamesframework
