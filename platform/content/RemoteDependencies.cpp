/*
 * Works out which remote bundles a key needs, then sizes, downloads or removes them against the
 * bundle cache. Each operation is a coroutine that first awaits NextTurn and then gets its list
 * from RemoteBundlesFor. Download and removal turn a ContentError into a log line and false, while
 * the size query lets it reach whoever awaits the task.
 */
#include "platform/content/RemoteDependencies.h"

#include <algorithm>

#include "platform/content/BundleCache.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentMessages.h"

namespace platform {
namespace {

// Bytes done over bytes needed, while one of the bundles downloads.
ProgressReport DownloadProgress(ProgressReport progress, uint64_t done, uint64_t size, uint64_t total) {
    // With done 100, size 300 and total 400, a fraction of 0.5 reports (100 + 150) / 400 = 0.625.
    // The sums are made in double and narrowed once at the end.
    return [progress = std::move(progress), done, size, total](float fraction) {
        progress(static_cast<float>((static_cast<double>(done) + fraction * static_cast<double>(size)) / static_cast<double>(total)));
    };
}

}  // namespace

Task<int64_t> RemoteDependencies::DownloadSize(std::string key) {
    co_await NextTurn();
    const BundleCache cached = bundles_.Cache();
    int64_t size = 0;
    for (const auto& [info, url] : RemoteBundlesFor(key)) {
        if (!cached.Has(info)) size += static_cast<int64_t>(info.size);
    }
    co_return size;
}

Task<bool> RemoteDependencies::Download(std::string key, ProgressReport progress) {
    co_await NextTurn();
    // The list is complete before the first download starts, because each report divides by the
    // total of all missing bundles.
    std::vector<std::pair<ContentBundleInfo, std::string>> needed;
    uint64_t total = 0;
    try {
        const BundleCache cached = bundles_.Cache();
        for (auto& [info, url] : RemoteBundlesFor(key)) {
            if (cached.Has(info)) continue;
            total += info.size;
            needed.emplace_back(std::move(info), std::move(url));
        }
        uint64_t done = 0;
        for (auto& [info, url] : needed) {
            // One bundle at a time, so done counts finished bundles only. The floor of 1 avoids a
            // division by zero when the missing bundles all have size 0.
            co_await bundles_.Download(info, url, DownloadProgress(progress, done, info.size, std::max<uint64_t>(total, 1)));
            done += info.size;
        }
    } catch (const ContentError& error) {
        LogContentError("DownloadDependenciesAsync(" + Quoted(key) + ")", error.what());
        co_return false;
    }
    co_return true;
}

Task<bool> RemoteDependencies::Clear(std::string key) {
    co_await NextTurn();
    try {
        BundleCache cached = bundles_.Cache();
        // The whole list is built before the first removal, so an unknown key removes nothing.
        for (const auto& [info, url] : RemoteBundlesFor(key)) cached.Remove(info);
    } catch (const ContentError& error) {
        LogContentError("ClearDependencyCacheAsync(" + Quoted(key) + ")", error.what());
        co_return false;
    }
    co_return true;
}

std::vector<std::pair<ContentBundleInfo, std::string>> RemoteDependencies::RemoteBundlesFor(const std::string& key) {
    // Tells an unknown key, which throws, from a known key without remote bundles, which gives an
    // empty list.
    if (catalog_.Locate(key).empty()) throw UnknownKeyError(key);
    std::vector<std::pair<ContentBundleInfo, std::string>> remote;
    for (const ContentBundleInfo* info : catalog_.BundlesFor(key)) {
        std::string url = bundles_.LoadPathOf(*info);
        if (BundleLoader::IsRemote(url)) remote.emplace_back(*info, std::move(url));
    }
    return remote;
}

}  // namespace platform
