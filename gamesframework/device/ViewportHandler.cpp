/*
 * Fits an orthographic camera to a wanted extent in world units and derives the view's size and
 * anchor points from it. Awake finds the camera and registers the handler before computing, so a
 * handler whose computation is refused is still the instance.
 */
#include "gamesframework/device/ViewportHandler.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/EngineLog.h"
#include "platform/util/StringFormat.h"

namespace gamesframework {
namespace {

// Holding a Ref rather than a raw pointer lets Instance return null after the handler is
// destroyed.
platform::Ref<ViewportHandler>& LastCreated() {
    static platform::Ref<ViewportHandler> instance;
    return instance;
}

}  // namespace

ViewportHandler* ViewportHandler::Instance() { return LastCreated().Get(); }

void ViewportHandler::Awake() {
    camera = GetGameObject().GetComponent<platform::Camera>();
    LastCreated() = this;
    ComputeResolution();
}

void ViewportHandler::ComputeResolution() {
    platform::Camera* view = camera.Get();
    if (!view) {
        platform::EngineLog::Error("[ViewportHandler] '" + GetGameObject().Name() + "' has no camera to size");
        return;
    }
    if (!std::isfinite(UnitsSize) || UnitsSize <= 0.0f) {
        platform::EngineLog::Error(platform::Format("[ViewportHandler] UnitsSize must be a positive number, not {0}", UnitsSize));
        return;
    }
    const float aspect = view->Aspect();
    // orthographicSize is half the view's height. With UnitsSize 10 and aspect 2, Landscape gives
    // 2.5, a view 10 wide and 5 high; Portrait gives 5, a view 20 wide and 10 high.
    view->orthographicSize = constraint == Constraint::Landscape ? UnitsSize / aspect / 2.0f : UnitsSize / 2.0f;
    height_ = 2.0f * view->orthographicSize;
    width_ = height_ * aspect;

    // The anchors are a snapshot around the camera's present position and do not follow later
    // moves.
    const glm::vec3 position = view->GetTransform().Position();
    const float x = position.x;
    const float y = position.y;
    const float halfWidth = width_ / 2.0f;
    const float halfHeight = height_ / 2.0f;
    bottomLeft_ = {x - halfWidth, y - halfHeight, 0.0f};
    bottomCenter_ = {x, y - halfHeight, 0.0f};
    bottomRight_ = {x + halfWidth, y - halfHeight, 0.0f};
    middleLeft_ = {x - halfWidth, y, 0.0f};
    middleCenter_ = {x, y, 0.0f};
    middleRight_ = {x + halfWidth, y, 0.0f};
    topLeft_ = {x - halfWidth, y + halfHeight, 0.0f};
    topCenter_ = {x, y + halfHeight, 0.0f};
    topRight_ = {x + halfWidth, y + halfHeight, 0.0f};
}

}  // namespace gamesframework
