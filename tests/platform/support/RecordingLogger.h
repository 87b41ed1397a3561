#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "logger/ILoggerDestination.h"
#include "logger/TbLogger.h"

namespace platform::testing {

// Keeps every message at every level.
class RecordingDestination : public logger::ILoggerDestination {
public:
    struct Entry {
        logger::Level level;
        std::string msg;
    };

    logger::Level MinLogLevel() const override { return logger::Level::Debug; }
    void SetMinLogLevel(logger::Level) override {}
    void Log(logger::Level level, const std::string& msg) override { entries.push_back({level, msg}); }

    // A message at that level that contains the fragment.
    bool Logged(logger::Level level, const std::string& fragment) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const Entry& entry) { return entry.level == level && entry.msg.find(fragment) != std::string::npos; });
    }
    bool LoggedExactly(logger::Level level, const std::string& msg) const {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.level == level && entry.msg == msg; });
    }
    bool Any(logger::Level level) const {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.level == level; });
    }

    std::vector<Entry> entries;
};

// One logger that records into a destination.
struct RecordingLogger {
    RecordingLogger() { logger.AddProvider(destination); }

    std::shared_ptr<RecordingDestination> destination = std::make_shared<RecordingDestination>();
    logger::TbLogger logger;
};

}  // namespace platform::testing
