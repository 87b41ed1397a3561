/*
 * Replaces a file by writing a sibling temporary file, syncing it and renaming it over the target,
 * so a reader finds either the old content or the new, not a partly written file. Failed writes
 * are logged and return false; the read functions return nullopt without logging.
 */
#include "platform/util/AtomicFile.h"

#include "platform/util/EngineLog.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace platform {
namespace {

void LogFailure(const std::filesystem::path& target, std::string_view reason) {
    EngineLog::Error(fmt::format("Could not write '{}': {}", target.string(), reason));
}

std::string LastErrno() { return std::strerror(errno); }

// Writes, flushes to the device and closes; on failure removes what it created and returns the reason.
std::optional<std::string> WriteAndClose(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot open '" + path.string() + "': " + LastErrno();

    // fflush hands the stdio buffer to the kernel and fsync then sends it to the device; the other
    // way round would sync without the buffered bytes.
    std::optional<std::string> reason;
    // An empty view may hold a null pointer, so it skips fwrite; the file is still created, with
    // length 0.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        reason = "write failed: " + LastErrno();
    } else if (std::fflush(file) != 0) {
        reason = "flush failed: " + LastErrno();
    } else if (::fsync(::fileno(file)) != 0) {
        reason = "sync failed: " + LastErrno();
    }
    if (std::fclose(file) != 0 && !reason) reason = "close failed: " + LastErrno();
    if (reason) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return reason;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    if (target.empty() || !target.has_filename()) {
        LogFailure(target, "the path names no file");
        return false;
    }

    std::error_code error;
    const std::filesystem::path parent = target.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            LogFailure(target, "cannot create its folder: " + error.message());
            return false;
        }
    }

    // Appending keeps the folder, and so normally the file system, which rename needs:
    // "saves/game.dat" becomes "saves/game.dat.tmp".
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    if (std::optional<std::string> reason = WriteAndClose(temporary, bytes)) {
        LogFailure(target, *reason);
        return false;
    }

    std::filesystem::rename(temporary, target, error);
    if (error) {
        // Built before the clean-up, because remove overwrites error.
        const std::string reason = "rename failed: " + error.message();
        std::filesystem::remove(temporary, error);
        LogFailure(target, reason);
        return false;
    }
    return true;
}

std::optional<std::string> ReadToEnd(std::istream& stream) {
    // istream::read turns a failing read (the file buffer throws on EIO) into badbit.
    std::string bytes;
    // The last, short read fails but still delivers bytes, which gcount counts: 70000 bytes arrive
    // as 65536 and 4464.
    char chunk[1 << 16];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) bytes.append(chunk, static_cast<size_t>(stream.gcount()));
    // End of file sets eofbit and failbit, not badbit, so an empty stream yields an empty string,
    // not nullopt.
    if (stream.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;

    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    return ReadToEnd(stream);
}

}  // namespace platform
