/*
 * Starts a program with its outputs redirected into two pipes, collects both until the child
 * closes them or a deadline passes, then reaps the child. Run makes the pipes, spawns the child
 * and closes its own write ends, because ReadOutputs sees end of file only once no process holds
 * them open. After a successful start both the normal and the exception path go through WaitFor,
 * so the child does not stay behind as a zombie.
 */
#include "tools/content-packer/ChildProcess.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/content-packer/ContentPacker.h"

extern char** environ;

namespace tools {
namespace {

using Clock = std::chrono::steady_clock;

// The error number is a parameter because posix_spawnp returns its error, while the other calls
// here leave theirs in errno.
[[noreturn]] void Fail(const std::string& what, int error) { throw PackError(what + ": " + std::strerror(error)); }

// Owns one descriptor, with -1 for none. ReadOutputs relies on that value after Close: poll skips
// negative descriptors and reports no events for them.
class Fd {
public:
    Fd() = default;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Both ends close on exec, so a child started by another thread at the same time inherits neither.
void MakePipe(Fd& read, Fd& write) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) Fail("cannot make a pipe", errno);
    read.Reset(ends[0]);
    write.Reset(ends[1]);
}

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Reads both pipes until the child closes them; false when the deadline passes first.
bool ReadOutputs(Fd& out, Fd& err, ProcessResult& result, Clock::time_point deadline) {
    Fd* fds[2] = {&out, &err};
    std::string* sinks[2] = {&result.out, &result.err};
    char buffer[65536];
    while (out.Get() >= 0 || err.Get() >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The cast drops fractions, so with 0.4 ms remaining `left` is 0 and the time counts as
        // up.
        if (left <= 0) return false;
        pollfd polls[2];
        for (int i = 0; i < 2; ++i) polls[i] = {fds[i]->Get(), POLLIN, 0};
        // Waiting on both pipes at once keeps the child from blocking on one full pipe while only
        // the other is being read.
        const int ready = ::poll(polls, 2, static_cast<int>(left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            Fail("cannot wait for the program's output", errno);
        }
        for (int i = 0; i < 2; ++i) {
            if (polls[i].fd < 0 || polls[i].revents == 0) continue;
            const ssize_t count = ::read(polls[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                // End of file and real read errors both end this stream; an interrupted read
                // leaves it open for the next round.
                fds[i]->Close();
            }
        }
    }
    return true;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Fail("cannot wait for the program", errno);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<ProcessResult> ChildProcess::Run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout) {
    if (arguments.empty() || arguments[0].empty()) throw PackError("no program to run");
    const std::string& program = arguments[0];
    Fd outRead, outWrite, errRead, errWrite;
    MakePipe(outRead, outWrite);
    MakePipe(errRead, errWrite);

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicates made by dup2 do not inherit close-on-exec, so the child keeps its outputs
    // while the original pipe ends close.
    posix_spawn_file_actions_adddup2(actions.Get(), outWrite.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.Get(), errWrite.Get(), STDERR_FILENO);

    std::vector<char*> argv;
    // The pointers borrow the strings of `arguments`, which outlive the spawn call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    if (spawned == ENOENT) return std::nullopt;
    if (spawned != 0) Fail("cannot start '" + program + "'", spawned);
    outWrite.Close();
    errWrite.Close();

    ProcessResult result;
    bool finished = false;
    try {
        finished = ReadOutputs(outRead, errRead, result, Clock::now() + timeout);
    } catch (...) {
        ::kill(pid, SIGKILL);
        WaitFor(pid);
        throw;
    }
    // The kill must precede the wait, which has no time limit of its own.
    if (!finished) ::kill(pid, SIGKILL);
    result.exitCode = WaitFor(pid);
    if (!finished) throw PackError("'" + program + "' ran longer than " + std::to_string(timeout.count()) + " ms and was stopped");
    return result;
}

}  // namespace tools
