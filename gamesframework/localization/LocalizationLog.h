#pragma once

#include <string_view>

#include "logger/TbLogger.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

// Localization reports go to the framework logger once one was handed over, and straight to the
// engine log before that, so an object that was never injected still reports.
class LocalizationLog {
public:
    LocalizationLog() = delete;

    static void Warning(const logger::TbLogger* logger, std::string_view msg) {
        if (logger) {
            logger->LogWarning(msg);
        } else {
            platform::EngineLog::Warning(msg);
        }
    }
    static void Error(const logger::TbLogger* logger, std::string_view msg) {
        if (logger) {
            logger->LogError(msg);
        } else {
            platform::EngineLog::Error(msg);
        }
    }
};

}  // namespace gamesframework
