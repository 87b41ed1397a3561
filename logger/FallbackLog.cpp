/*
 * Picks the target anew on each call, so messages sent before Bind reach the engine log and later
 * ones the bound logger. Only the logger's address is kept, so the logger must outlive its use
 * here.
 */
#include "logger/FallbackLog.h"

#include "platform/util/EngineLog.h"

namespace logger {

void FallbackLog::Info(std::string_view message) const {
    if (logger_) {
        logger_->LogInfo(message);
    } else {
        platform::EngineLog::Log(message);
    }
}

void FallbackLog::Warning(std::string_view message) const {
    if (logger_) {
        logger_->LogWarning(message);
    } else {
        platform::EngineLog::Warning(message);
    }
}

void FallbackLog::Error(std::string_view message) const {
    if (logger_) {
        logger_->LogError(message);
    } else {
        platform::EngineLog::Error(message);
    }
}

}  // namespace logger
