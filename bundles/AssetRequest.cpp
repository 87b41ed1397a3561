/*
 * Provides the waiting, naming and routine-hosting code that concrete requests share.
 * WaitForCompletion() polls the state once per frame and returns without waiting if the request is
 * already complete.
 */
#include "bundles/AssetRequest.h"

#include <typeinfo>

#include "bundles/AssetRequestManager.h"
#include "platform/core/Waits.h"
#include "platform/di/TypeName.h"

namespace bundles {

AssetRequest::AssetRequest(const logger::TbLogger& logger, std::string localPath) : logger(logger), _localPath(std::move(localPath)) {}

platform::Routine AssetRequest::WaitForCompletion() {
    while (!IsComplete()) co_await platform::NextFrame();
}

std::string AssetRequest::ToString() const { return platform::DemangleTypeName(typeid(*this).name()); }

platform::Routine AssetRequest::RunOnManager(platform::Routine routine) {
    // lock() gives null for a request that no shared_ptr owns, where shared_from_this() would
    // throw.
    const std::shared_ptr<AssetRequest> keepAlive = weak_from_this().lock();
    if (AssetRequestManager* manager = AssetRequestManager::Instance()) {
        co_await manager->StartCoroutine(std::move(routine));
    } else {
        co_await std::move(routine);
    }
}

}  // namespace bundles
