/*
 * Starts the scene load in the constructor, so it is under way before the first MoveNext, which
 * only polls the operation and does not drive it.
 */
#include "bundles/SceneLoadRequest.h"

#include "platform/engine/Engine.h"

namespace bundles {

namespace {

platform::SceneLoadParameters ParametersFor(bool isAdditive) {
    platform::SceneLoadParameters parameters;
    parameters.mode = isAdditive ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single;
    return parameters;
}

}  // namespace

SceneLoadRequest::SceneLoadRequest(std::string sceneName, bool isAdditive)
    : _asyncOperation(platform::Engine::Current().GetSceneManager().LoadSceneAsync(std::move(sceneName), ParametersFor(isAdditive))) {}

bool SceneLoadRequest::MoveNext() {
    // Once completion has been seen, the flag keeps every later call returning false.
    if (_asyncOperation.IsDone()) _isDone = true;
    return !_isDone;
}

}  // namespace bundles
