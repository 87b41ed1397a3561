/*
 * Turns a catalog's description of a bundle into an opened archive that its users share. Open
 * first tries a live archive in open_, then joins a read under way in opening_, and otherwise
 * starts Read, which takes checked bytes from BytesOf and parses them. BytesOf picks the source: a
 * local file, the cache, or Download. Both maps use the same key of id and CRC. A read waits for
 * NextTurn before it does any work, so starting one needs a current task scheduler.
 */
#include "platform/content/BundleLoader.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

#include "platform/content/ContentError.h"
#include "platform/content/HttpClient.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/util/AtomicFile.h"

namespace platform {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void BundleLoader::CheckBytes(const ContentBundleInfo& bundle, const std::string& path, std::string_view bytes) {
    if (bytes.size() != bundle.size) {
        throw ContentError(
            fmt::format("The bundle '{}' from '{}' has {} bytes, not the {} of the catalog", bundle.id, path, bytes.size(), bundle.size));
    }
    const uint32_t crc = Crc32(bytes);
    if (crc != bundle.crc) {
        throw ContentError(fmt::format("The bundle '{}' from '{}' has the CRC-32 {:08x}, not the {:08x} of the catalog", bundle.id, path,
                                       crc, bundle.crc));
    }
}

// The posted callback completes its own copy of the operation, while the caller awaits the
// returned one.
AsyncOperation<void> NextTurn() {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) throw std::logic_error("ContentSystem: no task scheduler runs to complete the operation");
    AsyncOperation<void> turn;
    scheduler->Post([turn]() mutable { turn.Succeed(); });
    return turn;
}

bool BundleLoader::IsRemote(std::string_view path) {
    return StartsWithIgnoringCase(path, "http://") || StartsWithIgnoringCase(path, "https://");
}

BundleCache BundleLoader::Cache() const { return BundleCache(std::filesystem::path(folders_.PersistentDataPath()) / "ContentCache"); }

// A bundle rebuilt under the same id (a catalog update) is another bundle.
std::string BundleLoader::KeyOf(const ContentBundleInfo& bundle) { return bundle.id + '\n' + std::to_string(bundle.crc); }

Task<std::shared_ptr<const BundleArchive>> BundleLoader::Open(ContentBundleInfo bundle, ProgressReport progress) {
    const std::string key = KeyOf(bundle);
    // open_ holds weak pointers, so finding the key is not enough: once the last holder lets go,
    // lock() gives null and the stale entry is removed before a new read.
    if (const auto open = open_.find(key); open != open_.end()) {
        if (std::shared_ptr<const BundleArchive> archive = open->second.lock()) co_return archive;
        open_.erase(open);
    }
    auto opening = opening_.find(key);
    // A read that throws in NextTurn ends before the try block that erases its entry, so a
    // finished task can still be found here; it is replaced, not joined. Only the caller that
    // starts a read has its progress reported.
    if (opening == opening_.end() || opening->second.IsDone()) {
        opening = opening_.insert_or_assign(key, Read(std::move(bundle), std::move(progress))).first;
    }
    // Copied out of the map because Read erases the entry before this coroutine resumes, which
    // would leave the iterator dangling.
    const Task<std::shared_ptr<const BundleArchive>> read = opening->second;
    co_return co_await read;
}

// Leaves opening_ as it completes, before its waiters resume, so a later open never joins a finished read.
Task<std::shared_ptr<const BundleArchive>> BundleLoader::Read(ContentBundleInfo bundle, ProgressReport progress) {
    co_await NextTurn();  // Open has put this read in opening_ by now
    std::shared_ptr<const BundleArchive> archive;
    try {
        std::string bytes = co_await BytesOf(bundle, std::move(progress));
        // Errors from BytesOf name the bundle already, so only the parsing is wrapped to add the
        // id.
        try {
            archive = std::make_shared<const BundleArchive>(BundleArchive::Read(std::move(bytes)));
        } catch (const ContentError& error) {
            throw ContentError("The bundle '" + bundle.id + "' cannot be read: " + error.what());
        }
    } catch (...) {
        opening_.erase(KeyOf(bundle));
        throw;
    }
    opening_.erase(KeyOf(bundle));
    open_.insert_or_assign(KeyOf(bundle), archive);
    co_return archive;
}

Task<std::string> BundleLoader::BytesOf(ContentBundleInfo bundle, ProgressReport progress) {
    const std::string path = LoadPathOf(bundle);
    std::optional<std::string> bytes;
    if (!IsRemote(path)) {
        bytes = ReadWholeFile(path);
        if (!bytes) throw ContentError("The bundle '" + bundle.id + "' cannot be read from '" + path + "'");
    } else {
        bytes = Cache().Read(bundle);
        if (!bytes) bytes = co_await Download(bundle, path, std::move(progress));
    }
    // For a local file this is the only check; remote bytes have passed one in the cache by now.
    CheckBytes(bundle, path, *bytes);
    co_return std::move(*bytes);
}

Task<std::string> BundleLoader::Download(ContentBundleInfo bundle, std::string url, ProgressReport progress) {
    HttpClient::Options options;
    options.maxBodyBytes = bundle.size;  // more than the catalog's size cannot pass the check anyway
    HttpResponse response = co_await HttpClient::GetAsync(url, std::move(progress), options);
    if (!response.error.empty()) {
        throw ContentError("The download of the bundle '" + bundle.id + "' from '" + url + "' failed: " + response.error);
    }
    if (response.status != 200) {
        throw ContentError("The download of the bundle '" + bundle.id + "' from '" + url + "' failed: HTTP status " +
                           std::to_string(response.status));
    }
    // The bytes must reach the cache before they are handed on, so a download that arrives whole
    // but cannot be written still fails.
    if (!Cache().Store(bundle, response.body)) {
        throw ContentError("The download of the bundle '" + bundle.id + "' from '" + url +
                           "' was not kept: it fails its size or CRC-32 check, or the cache cannot be written");
    }
    co_return std::move(response.body);
}

}  // namespace platform
