/*
 * Captures log output in memory so that a test can query it by level and text. RecordingLogger
 * wires a logger to a destination; whatever the logger passes on is appended there under a mutex,
 * and the queries scan the stored entries under that same mutex. Clear empties the entries but
 * leaves the journal in place.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "logger/ILoggerDestination.h"
#include "logger/TbLogger.h"

namespace platform::testing {

// Keeps every message at every level. Worker threads log too, so every access is locked; each line
// may also go to a journal, called under the lock.
class RecordingDestination : public logger::ILoggerDestination {
public:
    struct Entry {
        logger::Level level;
        std::string msg;
    };

    logger::Level MinLogLevel() const override { return logger::Level::Debug; }
    void SetMinLogLevel(logger::Level) override {}
    void Log(logger::Level level, const std::string& msg) override {
        std::lock_guard lock(mutex_);
        entries_.push_back({level, msg});
        // The mutex is still held and is not recursive, so the journal must not log to this
        // destination or query it.
        if (journal_) journal_(msg);
    }

    void SetJournal(std::function<void(const std::string&)> journal) {
        std::lock_guard lock(mutex_);
        journal_ = std::move(journal);
    }

    // Returns a copy, so the caller can walk it while other threads go on logging.
    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

    // A message at that level that contains the fragment.
    bool Logged(logger::Level level, const std::string& fragment) const {
        return AnyEntry([&](const Entry& entry) { return entry.level == level && entry.msg.find(fragment) != std::string::npos; });
    }
    bool LoggedExactly(logger::Level level, const std::string& msg) const {
        return AnyEntry([&](const Entry& entry) { return entry.level == level && entry.msg == msg; });
    }
    bool Any(logger::Level level) const {
        return AnyEntry([&](const Entry& entry) { return entry.level == level; });
    }
    size_t Count(logger::Level level) const {
        std::lock_guard lock(mutex_);
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.level == level; }));
    }

private:
    // Takes the lock itself, so a caller must not hold it already. The predicate runs under the
    // lock.
    template <class Predicate>
    bool AnyEntry(const Predicate& predicate) const {
        std::lock_guard lock(mutex_);
        return std::any_of(entries_.begin(), entries_.end(), predicate);
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::function<void(const std::string&)> journal_;
};

// One logger that records into a destination.
struct RecordingLogger {
    RecordingLogger() { logger.AddProvider(destination); }

    // Declared before the logger, so it is built first and outlives it at destruction.
    std::shared_ptr<RecordingDestination> destination = std::make_shared<RecordingDestination>();
    logger::TbLogger logger;
};

}  // namespace platform::testing
