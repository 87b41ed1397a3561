/*
 * Routes each log message to one process-wide sink, or to standard error while no sink is set.
 * Writing and swapping the sink share one mutex, so a message goes whole to either the old sink or
 * the new one. LogCapture installs itself as that sink, records entries under a mutex of its own,
 * and puts back the sink it displaced.
 */
#include "platform/util/EngineLog.h"

#include <cstdio>

namespace platform {
namespace {

// Function-local statics are built on first use, so logging works even from another file's static
// initialisers.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

EngineLog::Sink& CurrentSink() {
    static EngineLog::Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "Warning: ";
        case LogLevel::Error:
            return "Error: ";
        case LogLevel::Log:
            break;
    }
    return "";
}

}  // namespace

void EngineLog::Write(LogLevel level, std::string_view text) {
    // Held while the sink runs: a sink that itself logs or calls SetSink would lock this
    // non-recursive mutex twice.
    std::lock_guard lock(SinkMutex());
    const Sink& sink = CurrentSink();
    if (sink) {
        sink(LogEntry{level, std::string(text)});
        return;
    }
    // Written whole: a NUL inside the text must not end the line early.
    std::fputs(Prefix(level), stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

EngineLog::Sink EngineLog::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = EngineLog::SetSink([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

// Nested captures must end in reverse order, or a sink that points at an already destroyed capture
// is put back.
LogCapture::~LogCapture() { EngineLog::SetSink(std::move(previous_)); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& entry : entries_) {
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const LogEntry& entry : entries_) count += entry.level == level ? 1 : 0;
    return count;
}

size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const LogEntry& entry : entries_) count += entry.level == level && entry.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform
