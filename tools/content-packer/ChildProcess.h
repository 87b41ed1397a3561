#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// What a finished program left: its exit code (-1 when a signal ended it) and what it wrote.
struct ProcessResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs a program found on PATH with an argument vector (no shell), its standard input empty and its
// outputs read from pipes.
class ChildProcess {
public:
    // Nothing when the program is not installed. Throws PackError when it cannot be started for
    // another reason, or when it runs longer than `timeout` (it is killed then).
    static std::optional<ProcessResult> Run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout);
};

}  // namespace tools
