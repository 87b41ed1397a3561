/*
 * Keeps bundles as files in one folder and compares them with the catalog's size and CRC both when
 * storing and when reading. A file that no longer matches is deleted and reported as absent, so a
 * caller sees either the expected bytes or nothing. The public operations refuse an id that is not
 * a plain file name before they build a path from it.
 */
#include "platform/content/BundleCache.h"

#include <fmt/format.h>
#include <zlib.h>

#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// A bundle id names a file inside the cache folder, so it must be a plain file name.
bool IsPlainFileName(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    // The length 3 is given because the set contains a NUL character, at which a view built from
    // the bare literal would end.
    return id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool CheckId(const ContentBundleInfo& bundle, std::string_view operation) {
    if (IsPlainFileName(bundle.id)) return true;
    EngineLog::Error(fmt::format("BundleCache.{}: the bundle id '{}' is not a plain file name", operation, bundle.id));
    return false;
}

// Why the bytes are not the bundle the catalog describes, or nothing when they are.
std::optional<std::string> Mismatch(const ContentBundleInfo& bundle, std::string_view bytes) {
    // The size is compared first because it costs nothing, while the CRC has to go through all the
    // bytes.
    if (bytes.size() != bundle.size) {
        return fmt::format("size {} instead of {}", bytes.size(), bundle.size);
    }
    const uint32_t crc = Crc32(bytes);
    if (crc != bundle.crc) return fmt::format("CRC {:08x} instead of {:08x}", crc, bundle.crc);
    return std::nullopt;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    // crc32_z takes a size_t length, so input beyond 4 GiB is counted in full. Empty input gives
    // 0.
    return static_cast<uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

BundleCache::BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    // With an empty folder, the bundle paths would be relative to the working directory.
    if (folder_.empty()) throw std::invalid_argument("BundleCache: the folder is empty");
}

// This costs as much as Read and has the same side effect: a file that fails its check is removed.
bool BundleCache::Has(const ContentBundleInfo& bundle) const {
    // The CRC too: a rebuilt bundle of the same size under the same id is not the cached one.
    return Read(bundle).has_value();
}

std::optional<std::string> BundleCache::Read(const ContentBundleInfo& bundle) const {
    if (!CheckId(bundle, "Read")) return std::nullopt;
    const std::filesystem::path path = PathOf(bundle);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    if (std::optional<std::string> mismatch = Mismatch(bundle, *bytes)) {
        EngineLog::Warning(
            fmt::format("BundleCache: the cached file of bundle '{}' fails its check ({}); it is removed", bundle.id, *mismatch));
        std::error_code ignored;
        // A failed removal is ignored, as the result is a miss either way and the next Read checks
        // the file again.
        std::filesystem::remove(path, ignored);
        return std::nullopt;
    }
    return bytes;
}

bool BundleCache::Store(const ContentBundleInfo& bundle, std::string_view bytes) {
    if (!CheckId(bundle, "Store")) return false;
    // Checking before the write keeps a bad download from replacing a good file under the same id.
    if (std::optional<std::string> mismatch = Mismatch(bundle, bytes)) {
        EngineLog::Warning(
            fmt::format("BundleCache: the download of bundle '{}' fails its check ({}); it is discarded and the cached copy stays",
                        bundle.id, *mismatch));
        return false;
    }
    return WriteFileAtomically(PathOf(bundle), bytes);
}

void BundleCache::Remove(const ContentBundleInfo& bundle) {
    if (!CheckId(bundle, "Remove")) return;
    std::error_code error;
    // A file that does not exist is no error for remove, so removing a bundle that is not cached
    // stays silent.
    std::filesystem::remove(PathOf(bundle), error);
    if (error) {
        EngineLog::Warning(fmt::format("BundleCache: could not remove the cached file of bundle '{}': {}", bundle.id, error.message()));
    }
}

// The name depends on the id alone, so a rebuilt bundle overwrites its predecessor. Callers must
// have passed the id through CheckId.
std::filesystem::path BundleCache::PathOf(const ContentBundleInfo& bundle) const { return folder_ / (bundle.id + ".bundle"); }

}  // namespace platform
