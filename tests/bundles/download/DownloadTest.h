#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "logger/ILoggerDestination.h"
#include "logger/TbLogger.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingLogger.h"

namespace bundles::testing {

// Bytes that differ from position to position, so a misplaced range shows.
inline std::string Body(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return body;
}

// Outlives the engine, whose scenes may still hold requests whose workers log.
struct DownloadTestResources {
    DownloadTestResources() { logger.AddProvider(logs); }

    platform::testing::LoopbackHttpServer server;
    std::shared_ptr<platform::testing::RecordingDestination> logs = std::make_shared<platform::testing::RecordingDestination>();
    logger::TbLogger logger;
};

// An engine, a loopback server and a logger; files go under the test's temporary folder.
class DownloadTest : protected DownloadTestResources, public platform::testing::EngineTest {
protected:
    // Bounds of every wait for a worker: frames stepped and wall-clock time.
    static constexpr int kMaxFrames = 20000;
    static constexpr std::chrono::seconds kMaxWait{20};

    std::string PathOf(const std::string& name) const { return (folder() / name).string(); }

    // Steps a frame at a time, letting workers run, until the condition holds or a bound is reached.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + kMaxWait;
        for (int frame = 0; frame < kMaxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (condition()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // Waits, without stepping frames, until the condition holds or the time bound is reached.
    static bool WaitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + kMaxWait;
        while (!condition() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }

    static std::optional<std::string> ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

}  // namespace bundles::testing
