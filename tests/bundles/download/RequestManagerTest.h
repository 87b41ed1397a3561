#pragma once

#include "DownloadTest.h"
#include "bundles/AssetRequestManager.h"
#include "platform/core/GameObject.h"

namespace bundles::testing {

// A download test with an AssetRequestManager whose queues run up to `limit` requests each.
class RequestManagerTest : public DownloadTest {
protected:
    AssetRequestManager& AddManager(int32_t limit = 2) {
        platform::GameObject& object = platform::GameObject::Create("AssetRequestManager");
        object.SetActive(false);  // injected before it wakes, as a scene does
        AssetRequestManager& manager = object.AddComponent<AssetRequestManager>();
        for (AssetQueue* queue : {&manager._downloadContentQueue, &manager._downloadQueue, &manager._readQueue}) {
            queue->_requestExecutionLimit = limit;
        }
        manager.Construct(logger);
        object.SetActive(true);
        return manager;
    }
};

}  // namespace bundles::testing
