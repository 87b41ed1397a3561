#pragma once

#include <atomic>
#include <memory>

#include "logger/ILoggerDestination.h"

namespace logger {

// Writes Info, Warning and Error to the engine log's three outputs; Debug writes nothing.
class ConsoleDestination : public ILoggerDestination {
public:
    // Makes a new console destination each time it is asked.
    class Factory {
    public:
        std::shared_ptr<ConsoleDestination> Create() const { return std::make_shared<ConsoleDestination>(); }
    };

    Level MinLogLevel() const override { return minLogLevel_.load(); }
    void SetMinLogLevel(Level level) override { minLogLevel_.store(level); }
    void Log(Level level, const std::string& msg) override;
    void InitMinLogLevel() { SetMinLogLevel(Level::Info); }

private:
    std::atomic<Level> minLogLevel_{Level::Info};
};

}  // namespace logger
