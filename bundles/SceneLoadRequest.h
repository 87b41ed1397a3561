#pragma once

#include <string>

#include "bundles/IEnumerator.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/tasks/AsyncOperation.h"

namespace bundles {

// Loads a scene (by recipe name), stepped once per frame until the load is done.
class SceneLoadRequest : public IEnumerator {
public:
    // Starts the engine's scene load at once: additive, or replacing the loaded scenes.
    SceneLoadRequest(std::string sceneName, bool isAdditive);

    bool MoveNext() override;
    bool IsLoadSceneAsyncFinished() const { return _asyncOperation.IsDone(); }

private:
    platform::AsyncOperation<platform::Ref<platform::Scene>> _asyncOperation;
    bool _isDone = false;
};

}  // namespace bundles
