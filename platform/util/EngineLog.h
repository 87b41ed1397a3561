#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: plain messages, warnings and errors. Safe to call from any thread.
// Writes to standard error unless a sink is installed.
class EngineLog {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view text) { Write(LogLevel::Log, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink and returns the previous one; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
};

// Collects every log entry while it lives, for tests; restores the previous sink when it ends.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    // The entries of that level whose text holds the fragment.
    size_t Count(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    EngineLog::Sink previous_;
};

}  // namespace platform
