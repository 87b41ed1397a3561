// The world file: reading and writing World's byte store behind its 12-byte header.
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "games/voxel/world/World.h"
#include "games/voxel/world/WorldLoadException.h"
#include "platform/assets/TextAsset.h"
#include "platform/engine/Engine.h"

namespace games::voxel {
namespace {

using Clock = std::chrono::steady_clock;

// The cast truncates, so a step of 1.9 ms is logged as 1.
int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Shifting the unsigned value makes the file independent of the host's byte order: 192 is stored
// as C0 00 00 00.
void PutInt32(uint8_t* out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Inverse of PutInt32. Each byte is widened to uint32_t before the shift, because a promoted int
// shifted by 24 could run into the sign bit.
int32_t GetInt32(const uint8_t* in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

// Reads errno, so call it straight after the failed call, before another library call can change
// the value.
std::string LastErrno() { return std::strerror(errno); }

// Writes both parts, flushes them to the device and closes; the reason of a failure, else empty.
std::string WriteFlushed(const std::filesystem::path& path, std::span<const uint8_t> header, std::span<const uint8_t> body) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot open '" + path.string() + "': " + LastErrno();
    std::string reason;
    // The chain stops at the first failure, and that one is reported. fflush has to come before
    // fsync: it hands stdio's buffer to the kernel, and fsync pushes only what the kernel already
    // holds to the device.
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size() ||
        std::fwrite(body.data(), 1, body.size(), file) != body.size()) {
        reason = "write failed: " + LastErrno();
    } else if (std::fflush(file) != 0) {
        reason = "flush failed: " + LastErrno();
    } else if (::fsync(::fileno(file)) != 0) {
        reason = "sync failed: " + LastErrno();
    }
    // Runs on failed writes too, so the handle is not leaked. A close error is kept only when
    // nothing failed earlier, which preserves the first cause.
    if (std::fclose(file) != 0 && reason.empty()) reason = "close failed: " + LastErrno();
    return reason;
}

// "default.dat" becomes "temp_default.dat", the name SaveSync builds from its own parts. Load's
// recovery finds an interrupted save only while the two spellings agree.
std::string TempFileName(const std::string& fileName) { return fmt::format("{0}_{1}", World::WorldPersistentTempFilePrefix, fileName); }

}  // namespace

// SaveSync, Delete and LoadAsync test for the empty result and report it, so it must not be joined
// with a file name unchecked.
std::string World::DefaultDirectory() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    if (engine == nullptr) return {};
    return engine->Folders().PersistentDataPath() + std::string(WorldPersistentDirectoryRelativePath);
}

bool World::Save(const std::string& directoryPath, const std::string& tempFileName, const std::string& finalFileName) {
    // Equal names would make the write truncate the previous file directly, and nothing would be
    // left to keep on a failure.
    if (directoryPath.empty() || tempFileName.empty() || finalFileName.empty() || tempFileName == finalFileName) {
        logger_.LogError(
            fmt::format("[Voxel] World not saved: folder '{}', temporary file '{}' and file '{}' must be "
                        "given and the two names differ",
                        directoryPath, tempFileName, finalFileName));
        return false;
    }
    const std::filesystem::path folder(directoryPath);
    const std::filesystem::path temporary = folder / tempFileName;
    const std::filesystem::path target = folder / finalFileName;

    std::error_code error;
    // A folder that already exists is not an error here; the error_code overload turns a real
    // failure into a log line and false instead of an exception.
    std::filesystem::create_directories(folder, error);
    if (error) {
        logger_.LogError(fmt::format("[Voxel] World not saved: cannot create '{}': {}", folder.string(), error.message()));
        return false;
    }

    auto start = Clock::now();
    std::array<uint8_t, HeaderSizeInBytes> header{};
    PutInt32(&header[0], sizeX_);
    PutInt32(&header[4], sizeY_);
    PutInt32(&header[8], sizeZ_);
    logger_.LogInfo(fmt::format("[Voxel] World converted to bytes in: {0} ms", MillisecondsSince(start)));

    start = Clock::now();
    // All bytes reach the device under the temporary name before the rename, so a failure up to
    // this point leaves the final file untouched.
    const std::string reason = WriteFlushed(temporary, header, _worldInBytes);
    if (!reason.empty()) {
        std::filesystem::remove(temporary, error);
        logger_.LogError(fmt::format("[Voxel] World not saved to '{}': {}; the previous file is kept", target.string(), reason));
        return false;
    }
    logger_.LogInfo(fmt::format("[Voxel] World file write in: {0} ms", MillisecondsSince(start)));

    start = Clock::now();
    // Both names are in one folder, so this replaces the target without copying data. If the
    // process stops just before it, the complete temporary file remains, and Load uses it when
    // there is no target.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // Copied first, because the remove below overwrites `error`.
        const std::string renameFailure = error.message();
        std::filesystem::remove(temporary, error);
        logger_.LogError(
            fmt::format("[Voxel] World not saved to '{}': rename failed: {}; the previous file is kept", target.string(), renameFailure));
        return false;
    }
    logger_.LogInfo(fmt::format("[Voxel] World file moved in: {0} ms", MillisecondsSince(start)));
    return true;
}

bool World::SaveSync(const std::string& directoryPath, bool useDataExtension) {
    const auto start = Clock::now();
    const std::string folder = directoryPath.empty() ? DefaultDirectory() : directoryPath;
    if (folder.empty()) {
        logger_.LogError("[Voxel] World not saved: no persistent data folder without a running engine");
        return false;
    }
    const std::string tempName = fmt::format("{0}_{1}.{2}", WorldPersistentTempFilePrefix, _id, WorldFileExtension);
    // For id "default" this is default.dat or default.bytes; the temporary name ends in .dat
    // either way.
    const std::string finalName = fmt::format("{0}.{1}", _id, useDataExtension ? WorldFileExtension : WorldEmbeddedFileExtension);
    if (!Save(folder, tempName, finalName)) return false;
    logger_.LogInfo(fmt::format("[Voxel] World Saved in: {0} ms", MillisecondsSince(start)));
    return true;
}

void World::Delete() {
    const std::string folder = DefaultDirectory();
    if (folder.empty()) {
        logger_.LogError("[Voxel] World file not deleted: no persistent data folder without a running engine");
        return;
    }
    std::error_code error;
    // A missing file is not an error for remove, so deleting a world that was never saved logs
    // nothing.
    std::filesystem::remove(std::filesystem::path(folder) / fmt::format("{0}.{1}", _id, WorldFileExtension), error);
    if (error) logger_.LogError(fmt::format("[Voxel] World file of '{}' not deleted: {}", _id, error.message()));
}

void World::LoadAsync(std::function<void(bool)> complete) {
    const std::string folder = DefaultDirectory();
    const std::string fileName = fmt::format("{0}.{1}", _id, WorldFileExtension);
    // Folder and name are worked out on the calling thread and captured by value. `this` is
    // captured as a plain pointer, which holds only because the destructor waits for the threads
    // kept in loadThreads_.
    loadThreads_.emplace_back([this, folder, fileName, complete = std::move(complete)] {
        // Held until `complete` has returned, so overlapping loads run one after another. A
        // completion must therefore not wait for another load of this world.
        std::lock_guard lock(_loadThreadLock);
        bool loaded = false;
        try {
            // Thrown inside the try so that a missing folder ends like a missing file: an info
            // line and complete(false).
            if (folder.empty()) throw WorldLoadException("no persistent data folder without a running engine");
            Load(folder, fileName);
            loaded = true;
        } catch (const WorldLoadException& failure) {
            logger_.LogInfo(fmt::format("[Voxel] World not loaded from its file: {}", failure.what()));
        } catch (const std::exception& failure) {
            logger_.LogError(fmt::format("[Voxel] World load failed: {}", failure.what()));
        } catch (...) {
            logger_.LogError("[Voxel] World load failed: unknown error");
        }
        // A second try, since an exception leaving a thread function terminates the program.
        // Keeping it apart from the load also means a throwing completion is neither logged as a
        // failed load nor called twice.
        try {
            if (complete) complete(loaded);
        } catch (const std::exception& failure) {
            logger_.LogError(fmt::format("[Voxel] World load completion failed: {}", failure.what()));
        } catch (...) {
            logger_.LogError("[Voxel] World load completion failed: unknown error");
        }
    });
}

void World::Load(const std::string& directoryPath, const std::string& fileName) {
    const std::filesystem::path folder(directoryPath);
    const std::filesystem::path target = folder / fileName;
    const std::filesystem::path temporary = folder / TempFileName(fileName);
    std::error_code error;
    // The target wins when both files exist, as the temporary one may be a partial write. An
    // exists call that fails returns false and counts as missing.
    const bool recovering = !std::filesystem::exists(target, error) && std::filesystem::exists(temporary, error);
    const std::filesystem::path source = recovering ? temporary : target;

    if (!recovering && !std::filesystem::exists(target, error)) {
        throw WorldLoadException(fmt::format("there is no world file '{}'", target.string()));
    }
    std::ifstream stream(source, std::ios::binary);
    if (!stream) throw WorldLoadException(fmt::format("cannot open '{}'", source.string()));
    LoadFromStream(stream);
    stream.close();

    // Reached only after the bytes passed the length checks and were applied, so a truncated
    // temporary file is never moved into place. A failed rename is only a warning: the world is
    // loaded, and the next Load can recover from the same file again.
    if (recovering) {
        std::filesystem::rename(temporary, target, error);
        if (error) {
            logger_.LogWarning(fmt::format("[Voxel] World recovered from '{}' but not moved to '{}': {}", temporary.string(),
                                           target.string(), error.message()));
        } else {
            logger_.LogWarning(fmt::format("[Voxel] World recovered from '{}'", temporary.string()));
        }
    }
}

void World::CheckHeader(const uint8_t* header) const {
    const int32_t x = GetInt32(header);
    const int32_t y = GetInt32(header + 4);
    const int32_t z = GetInt32(header + 8);
    // Each axis is compared, not just the total: 8 x 16 x 8 and 16 x 8 x 8 need equally many
    // bytes, but ByteIndex would put them in different cells.
    if (x != sizeX_ || y != sizeY_ || z != sizeZ_) {
        throw WorldLoadException(
            fmt::format("the world file holds {} x {} x {} blocks, the world is {} x {} x {}", x, y, z, sizeX_, sizeY_, sizeZ_));
    }
}

// Reads into a local buffer and applies it last, so a short or failing read leaves the world
// unchanged.
void World::LoadFromStream(std::istream& stream) {
    std::vector<uint8_t> bytes;
    try {
        std::array<uint8_t, HeaderSizeInBytes> header{};
        stream.read(reinterpret_cast<char*>(header.data()), header.size());
        if (static_cast<size_t>(stream.gcount()) != header.size()) {
            throw WorldLoadException("the world file is shorter than its 12-byte header");
        }
        CheckHeader(header.data());
        // Sized from the world, not from numbers in the file. 192 x 32 x 192 blocks need 2,359,296
        // bytes.
        bytes.resize(BlockStoreSize());
        stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const auto read = static_cast<size_t>(stream.gcount());
        if (read != bytes.size()) {
            throw WorldLoadException(
                fmt::format("the world file is shorter than its header says: {} of {} block bytes", read, bytes.size()));
        }
    } catch (const WorldLoadException&) {
        // Passes the specific messages on as they are; the next handler would otherwise catch and
        // rewrap them.
        throw;
    } catch (const std::exception& failure) {
        // Other failures, such as running out of memory in the resize, become the one type that
        // callers of Load expect.
        throw WorldLoadException(failure.what());
    }
    ApplyLoadedBytes(bytes.data());
}

void World::LoadFromBytes(std::span<const uint8_t> bytes) {
    // Must precede CheckHeader, which reads 12 bytes without a bound, and keeps the subtraction
    // below from wrapping.
    if (bytes.size() < HeaderSizeInBytes) throw WorldLoadException("the world file is shorter than its 12-byte header");
    CheckHeader(bytes.data());
    const size_t available = bytes.size() - HeaderSizeInBytes;
    if (available < BlockStoreSize()) {
        throw WorldLoadException(
            fmt::format("the world file is shorter than its header says: {} of {} block bytes", available, BlockStoreSize()));
    }
    ApplyLoadedBytes(bytes.data() + HeaderSizeInBytes);
}

// The caller must have checked that blockBytes holds a full store. The bytes are copied before the
// chunks sync, since the cached records are refreshed to match them.
void World::ApplyLoadedBytes(const uint8_t* blockBytes) {
    std::memcpy(_worldInBytes.data(), blockBytes, _worldInBytes.size());
    for (Chunk& chunk : _chunks) chunk.SyncCachedBlocks();
}

// Nothing in the body suspends before co_return, so load and completion happen in one step.
platform::Routine World::LoadFromAssetBundle(std::function<void(bool)> complete) {
    bool loaded = false;
    if (!_worldAsset) {
        logger_.LogInfo("[Voxel] No embedded world");
    } else {
        try {
            const std::string& text = _worldAsset->Text();
            // The length comes from size(), so zero bytes in the block data do not cut it short.
            LoadFromBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
            loaded = true;
        } catch (const WorldLoadException& failure) {
            logger_.LogWarning(fmt::format("[Voxel] Embedded world not loaded: {}", failure.what()));
        }
    }
    // Outside the try, so an exception from `complete` is not taken for a failed load.
    if (complete) complete(loaded);
    co_return;
}

}  // namespace games::voxel
