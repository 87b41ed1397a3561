/*
 * Opens a bundle with its dependencies and gives the first archive to the loader. Read does so as
 * a coroutine and stores the archives beside the asset in the LoadedAsset; ReadNow does so within
 * the call and lets its own archive list go on return. Both rely on BundlesOf to throw rather than
 * return an empty list, which makes front() valid.
 */
#include "platform/content/AssetReader.h"

#include <optional>

#include "platform/content/ContentError.h"
#include "platform/content/ContentMessages.h"
#include "platform/util/AtomicFile.h"

namespace platform {

Task<std::vector<std::shared_ptr<const BundleArchive>>> AssetReader::OpenBundles(std::string bundleId, std::string address,
                                                                                 ProgressReport progress) {
    const std::vector<ContentBundleInfo> infos = BundlesOf(bundleId, address);
    std::vector<std::shared_ptr<const BundleArchive>> archives;
    for (size_t i = 0; i < infos.size(); ++i) {
        const float count = static_cast<float>(infos.size());
        // Each bundle has an equal share of the progress, whatever its size: with four bundles,
        // the second one half open reports (1 + 0.5) / 4 = 0.375. The captures are copies, so the
        // callback does not depend on this loop's variables.
        ProgressReport part = [progress, i, count](float fraction) {
            if (progress) progress((static_cast<float>(i) + fraction) / count);
        };
        // The bundles open one after another, and a failure ends the loop, so later ones are not
        // started.
        archives.push_back(co_await bundles_.Open(infos[i], std::move(part)));
    }
    co_return archives;
}

// The location is taken by value because the coroutine still needs it after its awaits, when the
// caller's object may be gone.
Task<std::shared_ptr<const LoadedAsset>> AssetReader::Read(ResourceLocation location, ProgressReport progress) {
    co_await NextTurn();
    auto loaded = std::make_shared<LoadedAsset>();
    loaded->bundles = co_await OpenBundles(location.bundle, location.primaryKey, std::move(progress));
    loaded->asset = loader_.Load(location, loaded->bundles.front());
    co_return loaded;
}

std::shared_ptr<Asset> AssetReader::ReadNow(const ResourceLocation& location, const std::string& key) {
    std::vector<std::shared_ptr<const BundleArchive>> archives;
    for (const ContentBundleInfo& info : BundlesOf(location.bundle, key)) archives.push_back(OpenNow(info, key));
    return loader_.Load(location, archives.front());
}

std::vector<ContentBundleInfo> AssetReader::BundlesOf(const std::string& bundleId, const std::string& address) const {
    std::vector<ContentBundleInfo> infos;
    // The entries are copied out of the catalog, so OpenBundles can keep using them across its
    // awaits without holding pointers into it.
    for (const ContentBundleInfo* info : catalog_.BundleWithDependencies(bundleId)) infos.push_back(*info);
    if (infos.empty()) throw ContentError("The bundle " + Quoted(bundleId) + " of " + Quoted(address) + " is not in the catalog");
    return infos;
}

std::shared_ptr<const BundleArchive> AssetReader::OpenNow(const ContentBundleInfo& info, const std::string& key) {
    const std::string path = bundles_.LoadPathOf(info);
    std::optional<std::string> bytes;
    if (BundleLoader::IsRemote(path)) {
        // The cache compares size and CRC itself while reading; a file read directly, in the other
        // branch, goes through CheckBytes instead.
        bytes = bundles_.Cache().Read(info);
        if (!bytes) {
            throw ContentError("The bundle " + Quoted(info.id) + " of " + Quoted(key) +
                               " is remote and not in the cache; it loads now only once downloaded");
        }
    } else {
        bytes = ReadWholeFile(path);
        if (!bytes) throw ContentError("The bundle " + Quoted(info.id) + " cannot be read from " + Quoted(path));
        BundleLoader::CheckBytes(info, path, *bytes);
    }
    try {
        // The buffer is moved into the archive, which avoids copying a large bundle. Archive
        // errors do not say which bundle they concern, so the catch adds its id.
        return std::make_shared<const BundleArchive>(BundleArchive::Read(std::move(*bytes)));
    } catch (const ContentError& error) {
        throw ContentError("The bundle " + Quoted(info.id) + " cannot be read: " + error.what());
    }
}

}  // namespace platform
