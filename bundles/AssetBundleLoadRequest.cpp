/*
 * Drives one bundle load as a sequence of steps: the constructor starts the loader, and each
 * MoveNext checks whether it has finished. A failed start is not thrown from the constructor; it
 * leaves no loader, which counts as both finished and failed, so the first MoveNext raises the
 * error.
 */
#include "bundles/AssetBundleLoadRequest.h"

#include "bundles/AssetBundleNetworkException.h"
#include "bundles/FileAssetBundleLoader.h"
#include "platform/util/ActionExtensions.h"

namespace bundles {

AssetBundleLoadRequest::AssetBundleLoadRequest(std::string assetBundleName, const std::string& url,
                                               std::function<void(float)> progressAction)
    : _assetBundleName(std::move(assetBundleName)), _progressAction(std::move(progressAction)) {
    try {
        _downloader = std::make_unique<FileAssetBundleLoader>(_assetBundleName, url);
        _downloader->Start();
    } catch (...) {
        _downloader.reset();
    }
}

bool AssetBundleLoadRequest::MoveNext() {
    if (IsDownloadFinished()) {
        // HandleError throws, so the success path and the progress report below are not reached
        // after a failure.
        if (CheckError()) HandleError();
        HandleSuccess();
    }
    UpdateProgress();
    return !_isDone;
}

std::shared_ptr<platform::AssetBundle> AssetBundleLoadRequest::AssetBundle() const {
    return _downloader ? _downloader->GetAssetBundle() : nullptr;
}

bool AssetBundleLoadRequest::IsDownloadFinished() const { return !_downloader || _downloader->IsDone(); }

bool AssetBundleLoadRequest::CheckError() const {
    return !_downloader || !_downloader->GetError().empty() || !_downloader->GetAssetBundle();
}

void AssetBundleLoadRequest::HandleError() {
    // The text is copied before Cleanup, so the message does not depend on the loader keeping it
    // afterwards.
    const std::string error = _downloader ? _downloader->GetError() : std::string();
    Cleanup();
    throw AssetBundleNetworkException(error.empty() ? "Invalid Bundle: " + _assetBundleName : error);
}

void AssetBundleLoadRequest::HandleSuccess() { Cleanup(); }

void AssetBundleLoadRequest::UpdateProgress() {
    platform::ActionExtensions::Fire(_progressAction, _downloader ? _downloader->GetProgress() : 1.0f);
}

void AssetBundleLoadRequest::Cleanup() {
    // The loader is cleaned up but not destroyed, because UpdateProgress and AssetBundle still
    // query it afterwards.
    if (_downloader) _downloader->Cleanup();
    _isDone = true;
}

}  // namespace bundles
