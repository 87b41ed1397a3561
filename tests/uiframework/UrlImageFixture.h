#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/assets/Texture2D.h"
#include "platform/util/EngineLog.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace uiframework::testing {

// An engine and a loopback server with pictures to serve.
class UrlImageFixture : public platform::testing::EngineTest {
protected:
    // Serves a PNG picture of this size at the path and returns its URL.
    std::string ServePicture(const std::string& path, int width, int height) {
        server.SetBody(path, platform::Texture2D("served", width, height).EncodeToPNG());
        return server.Url(path);
    }

    bool LoggedExactly(platform::LogLevel level, const std::string& text) const {
        const auto entries = log.Entries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const platform::LogEntry& entry) { return entry.level == level && entry.text == text; });
    }

    platform::testing::LoopbackHttpServer server;
};

}  // namespace uiframework::testing
