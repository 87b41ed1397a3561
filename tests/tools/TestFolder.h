/*
 * Gives a test its own folder under the system's temporary directory, named after the test and the
 * process, and deletes it afterwards. It must be created while a test is running, since it asks
 * GoogleTest for the current one.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/util/AtomicFile.h"

namespace tools::testing {

// A fresh folder for the running test, removed with it.
class TestFolder {
public:
    TestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized tests have '/' in their names, which would turn the name into nested
        // folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / ("minigames-tools-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() { std::filesystem::remove_all(path_); }
    // A copy's destructor would delete the folder while the original still uses it.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& file, const std::string& text) const { ASSERT_TRUE(platform::WriteFileAtomically(path_ / file, text)); }

private:
    std::filesystem::path path_;
};

}  // namespace tools::testing
