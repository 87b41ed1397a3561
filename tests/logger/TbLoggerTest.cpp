/*
 * Checks how a TbLogger hands each message to its destinations: filtered by each one's own minimum
 * level, passed on past a destination that throws, and written to the engine log by the console.
 * Recording keeps what the logger gives it, while LogCapture collects what reaches the engine log.
 * The last test resolves the logger from a container instead of building it by hand, and counts
 * lines to tell how many consoles were installed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "logger/ConsoleDestination.h"
#include "logger/LoggerInstaller.h"
#include "logger/TbLogger.h"
#include "platform/util/EngineLog.h"

namespace logger {
namespace {

using platform::LogCapture;
using platform::LogLevel;

class Recording : public ILoggerDestination {
public:
    // With `fails` set, Log throws before it records, so such a destination leaves no trace in
    // either list.
    explicit Recording(Level min, std::vector<std::string>* sink = nullptr, bool fails = false) : min_(min), sink_(sink), fails_(fails) {}
    Level MinLogLevel() const override { return min_; }
    void SetMinLogLevel(Level level) override { min_ = level; }
    // Does not compare with min_: the filtering under test has to happen in the logger. Info "i"
    // is kept as "1:i".
    void Log(Level level, const std::string& msg) override {
        if (fails_) throw std::runtime_error("disk full");
        received.push_back(std::to_string(static_cast<int>(level)) + ":" + msg);
        if (sink_) sink_->push_back(msg);
    }
    std::vector<std::string> received;

private:
    Level min_;
    // Not owned and may be null. Several recordings can share one list, while `received` belongs
    // to a single one.
    std::vector<std::string>* sink_;
    bool fails_;
};

void LogAllLevels(const TbLogger& logger) {
    logger.LogDebug("d");
    logger.LogInfo("i");
    logger.LogWarning("w");
    logger.LogError("e");
}

TEST(TbLoggerTest, EachDestinationReceivesTheLevelsFromItsMinimumUp) {
    struct Case {
        Level minimum;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Level::Debug, {"0:d", "1:i", "2:w", "3:e"}},
        {Level::Info, {"1:i", "2:w", "3:e"}},
        {Level::Warning, {"2:w", "3:e"}},
        {Level::Error, {"3:e"}},
    };
    for (const Case& c : cases) {
        auto destination = std::make_shared<Recording>(c.minimum);
        TbLogger logger;
        logger.AddProvider(destination);
        LogAllLevels(logger);
        EXPECT_EQ(destination->received, c.expected) << "minimum " << static_cast<int>(c.minimum);
    }
}

TEST(TbLoggerTest, DestinationsRunInRegistrationOrderAndAFailingOneReachesNobody) {
    std::vector<std::string> order;
    auto first = std::make_shared<Recording>(Level::Debug, &order);
    auto failing = std::make_shared<Recording>(Level::Debug, nullptr, true);
    auto last = std::make_shared<Recording>(Level::Debug, &order);
    TbLogger logger;
    EXPECT_EQ(&logger.AddProvider(first).AddProvider(failing).AddProvider(last), &logger);
    LogCapture capture;
    EXPECT_NO_THROW(logger.LogInfo("[Tag] text"));
    // One entry comes from `first` and one from `last`: the exception between them did not end the
    // round.
    EXPECT_EQ(order, (std::vector<std::string>{"[Tag] text", "[Tag] text"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "disk full"));
}

TEST(TbLoggerTest, TheConsoleWritesInfoAndAboveToTheEngineLogAndNeverDebug) {
    LogCapture capture;
    ConsoleDestination console;
    // Even with the minimum lowered to Debug, "d" stays out of the engine log, so four calls leave
    // three entries.
    console.SetMinLogLevel(Level::Debug);
    TbLogger logger;
    // The empty deleter stops the shared_ptr from deleting `console`, which lives on the stack and
    // is declared before the logger so that it outlives it.
    logger.AddProvider(std::shared_ptr<ConsoleDestination>(&console, [](ConsoleDestination*) {}));
    LogAllLevels(logger);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Log);
    EXPECT_EQ(entries[0].text, "i");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    console.InitMinLogLevel();
    EXPECT_EQ(console.MinLogLevel(), Level::Info);
}

TEST(TbLoggerTest, TheInstallerBuildsOneConsolePerDefaultEntry) {
    struct Case {
        std::vector<LoggerInstaller::Providers> providers;
        size_t linesPerInfo;
    };
    using P = LoggerInstaller::Providers;
    const Case cases[] = {{{P::Default}, 1}, {{P::Default, P::Default}, 2}, {{}, 0}, {{P::Crashlytics}, 0}};
    for (const Case& c : cases) {
        platform::Container container;
        LoggerInstaller installer;
        installer.providers = c.providers;
        container.Install<LoggerInstaller>(installer);
        TbLogger& logger = container.Resolve<TbLogger>();
        EXPECT_EQ(&logger, &container.Resolve<TbLogger>());
        // Starts after the logger is resolved, so only the two calls below are counted.
        LogCapture capture;
        logger.LogInfo("hello");
        logger.LogDebug("quiet");
        EXPECT_EQ(capture.Entries().size(), c.linesPerInfo);
    }
}

}  // namespace
}  // namespace logger
