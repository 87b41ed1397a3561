/*
 * Maps a message's level to one of the engine log's outputs. The minimum level is not checked
 * here: TbLogger compares it before calling Log, so a direct Info call writes even when the
 * minimum is Error.
 */
#include "logger/ConsoleDestination.h"

#include "platform/util/EngineLog.h"

namespace logger {

void ConsoleDestination::Log(Level level, const std::string& msg) {
    switch (level) {
        case Level::Info:
            platform::EngineLog::Log(msg);
            break;
        case Level::Warning:
            platform::EngineLog::Warning(msg);
            break;
        case Level::Error:
            platform::EngineLog::Error(msg);
            break;
        case Level::Debug:
            break;
    }
}

}  // namespace logger
