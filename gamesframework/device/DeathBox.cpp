/*
 * Surrounds the camera's view with four trigger boxes parented to this object. Start settles which
 * camera to use and OnEnable resizes once one is known; both lead to UpdateBorders, which first
 * makes missing boxes and then measures the view in world units. Making boxes needs a TBTag on
 * this object, and sizing needs a camera and a finite padding.
 */
#include "gamesframework/device/DeathBox.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

// Thickness of every box, in world units.
constexpr float kBoxThickness = 4.0f;

void SetBox(platform::BoxCollider2D& box, glm::vec2 size, glm::vec2 offset) {
    box.size = size;
    box.offset = offset;
}

}  // namespace

void DeathBox::Construct(logger::TbLogger& logger) { log_.Bind(logger); }

void DeathBox::Start() {
    if (!_camera) {
        log_.Info("[DeathBox] Using main camera");
        _camera = ChooseCamera();
    }
    UpdateBorders();
}

void DeathBox::OnEnable() {
    // Without a camera this does nothing, as choosing one is left to Start.
    if (_camera) UpdateBorders();
}

void DeathBox::CreateCollidersIfNeeded() {
    const TBTag* tag = GetGameObject().GetComponent<TBTag>();
    if (!tag) {
        log_.Error("[DeathBox] '" + GetGameObject().Name() + "' has no TBTag for its colliders to copy; no colliders made");
        return;
    }
    // A box that is already set is kept, so repeated calls add no duplicates.
    if (!top) top = CreateCollider("TopCollider", *tag);
    if (!bottom) bottom = CreateCollider("BottomCollider", *tag);
    if (!right) right = CreateCollider("RightCollider", *tag);
    if (!left) left = CreateCollider("LeftCollider", *tag);
}

void DeathBox::UpdateBorders() {
    CreateCollidersIfNeeded();
    // Boxes made earlier are still sized when the tag has since gone, but one missing box stops
    // the sizing of all four.
    if (!top || !bottom || !right || !left) return;
    platform::Camera* view = _camera.Get();
    if (!view) {
        log_.Error("[DeathBox] '" + GetGameObject().Name() + "' has no camera; the borders keep their sizes");
        return;
    }
    if (!std::isfinite(padding)) {
        log_.Error("[DeathBox] padding must be a number; the borders keep their sizes");
        return;
    }

    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    const glm::vec2 origin(view->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}));
    const glm::vec2 screenRight(view->ScreenToWorldPoint({static_cast<float>(device.screenWidth), 0.0f, 0.0f}));
    const glm::vec2 screenTop(view->ScreenToWorldPoint({0.0f, static_cast<float>(device.screenHeight), 0.0f}));
    const float width = glm::distance(origin, screenRight);
    const float height = glm::distance(origin, screenTop);
    const float p = padding;

    // For a 20 by 10 view and padding 5, the right box is 4 by 20 with its centre at x = 15.
    // Padding thus reaches to the box's centre line, and the inner face lies at 13, 3 units beyond
    // the view's edge at 10.
    SetBox(*right, {kBoxThickness, height + 2.0f * p}, {width / 2.0f + p, 0.0f});
    SetBox(*left, {kBoxThickness, height + 2.0f * p}, {-width / 2.0f - p, 0.0f});
    SetBox(*top, {width + 2.0f * p, kBoxThickness}, {0.0f, height / 2.0f + p});
    SetBox(*bottom, {width + 2.0f * p, kBoxThickness}, {0.0f, -height / 2.0f - p});
}

platform::Ref<platform::BoxCollider2D> DeathBox::CreateCollider(const char* name, const TBTag& tag) {
    platform::GameObject& child = platform::GameObject::Create(name);
    auto& collider = child.AddComponent<platform::BoxCollider2D>();
    TBTag::CreateTag(child, tag);
    child.GetTransform().SetParent(&GetTransform(), true);
    collider.isTrigger = true;
    return &collider;
}

platform::Camera* DeathBox::ChooseCamera() const {
    if (cameraObject) {
        // A live carrier without a Camera yields null here; the main camera is the choice only
        // when cameraObject is unset or its object is gone.
        if (platform::GameObject* carrier = cameraObject->Value().Get()) return carrier->GetComponent<platform::Camera>();
    }
    return platform::Camera::Main();
}

}  // namespace gamesframework
