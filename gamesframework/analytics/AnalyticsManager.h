#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gamesframework/analytics/IAnalyticsLogger.h"
#include "gamesframework/analytics/IAnalyticsNativeHookLogger.h"
#include "gamesframework/utilities/GameSingleton.h"
#include "logger/TbLogger.h"

namespace gamesframework {

class NativeAnalyticsEvent;

// Receives analytics events and writes them to the log; the in-house logger gets the events whose
// mask has TYPE_VIMO. Nothing is sent anywhere.
class AnalyticsManager : public GameSingleton<AnalyticsManager> {
public:
    static constexpr std::string_view kTypeName = "Tobolino.Games.Analytics.AnalyticsManager";

    // Bits of an event's mask.
    static constexpr int TYPE_FIREBASE = 1;
    static constexpr int TYPE_VIMO = 2;
    static constexpr int TYPE_FACEBOOK = 8;
    static constexpr int TYPE_APSALAR = 16;
    static constexpr int TYPE_NATIVE = 32;

    void Construct(logger::TbLogger& logger);

    // Becomes the instance, then makes the in-house and native hook loggers.
    void Awake() override;

    void LogEvent(const std::string& eventId, const ParameterDictionary& parameters, int typeMask);
    void LogEvent(const std::string& eventId, int typeMask);
    void LogEvent(const NativeAnalyticsEvent& nativeAnalyticsEvent);

private:
    // False, with an error in the engine log, when the manager woke without its logger.
    bool Ready() const;

    logger::TbLogger* logger_ = nullptr;
    std::unique_ptr<IAnalyticsLogger> _vimoLogger;
    std::unique_ptr<IAnalyticsNativeHookLogger> _nativeHookLogger;
};

}  // namespace gamesframework
