/*
 * Sizes and places root canvases and gathers the graphics below a canvas. UpdateCanvas works on an
 * enabled root: it stores the pixel rectangle and scale factor, sizes the rectangle in canvas
 * units, then lays it over the screen or in front of its camera. Nested canvases answer size,
 * scale and camera queries from their root. The collected graphics are cached against the
 * registry's hierarchy version, so changes that affect order or membership must raise that
 * version.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <utility>

#include <glm/trigonometric.hpp>

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

const GameObject* ParentObject(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

Canvas* EnabledCanvasOn(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas && canvas->IsActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

// Depth first, with an object's own graphics before its children's and siblings in child order, so
// children are drawn over their parent. An inactive child cuts off its whole subtree.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled()) {
            out.push_back(graphic);
        }
    }
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = transform.GetChild(i).GetGameObject();
        if (child.ActiveSelf()) CollectGraphics(child, out);
    }
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    CanvasRegistry::MarkHierarchyChanged();
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* object = ParentObject(GetGameObject()); object; object = ParentObject(*object)) {
        if (EnabledCanvasOn(*object)) return false;
    }
    return true;
}

// The const overload returns this canvas or one found above it; the cast lets a single search
// serve both overloads.
Canvas& Canvas::RootCanvas() { return const_cast<Canvas&>(std::as_const(*this).RootCanvas()); }

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* object = ParentObject(GetGameObject()); object; object = ParentObject(*object)) {
        // The walk goes on to the top and overwrites root at each enabled canvas, so the topmost
        // wins; disabled canvases on the way are passed over.
        if (const Canvas* canvas = EnabledCanvasOn(*object)) root = canvas;
    }
    return *root;
}

Rect Canvas::PixelRect() const { return RootCanvas().pixelRect_; }

float Canvas::ScaleFactor() const { return RootCanvas().scaleFactor_; }

const Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceCamera ? root.worldCamera.Get() : nullptr;
}

const std::vector<Graphic*>& Canvas::GraphicsInDrawOrder() const {
    const uint64_t version = CanvasRegistry::HierarchyVersion();
    // The vector is refilled in place, so a reference held by a caller shows the new content after
    // a rebuild.
    if (graphicsVersion_ != version) {
        graphics_.clear();
        CollectGraphics(GetGameObject(), graphics_);
        graphicsVersion_ = version;
    }
    return graphics_;
}

void Canvas::UpdateCanvas() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    // The registry keeps camera-drawn roots apart from the overlays.
    if (const bool drawnByCamera = EventCamera() != nullptr; drawnByCamera != drawnByCamera_) {
        drawnByCamera_ = drawnByCamera;
        CanvasRegistry::MarkHierarchyChanged();
    }
    const DeviceProfile& device = EngineServices::Current().Device();
    // Without a known screen size the last rectangle and scale stay, and PlaceBeforeCamera is kept
    // from dividing by zero.
    if (device.screenWidth <= 0 || device.screenHeight <= 0) return;
    const glm::vec2 screen(static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->IsActiveAndEnabled() ? scaler->ScaleFactorFor(screen, device.dpi) : 1.0f;

    pixelRect_ = Rect(0.0f, 0.0f, screen.x, screen.y);
    // Must be stored before PlaceBeforeCamera, which reads it.
    scaleFactor_ = scale;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMin(glm::vec2(0.0f));
    rect.SetAnchorMax(glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.5f));
    // A 1920 x 1080 screen at scale 2 gives 960 x 540 canvas units; the local scale of 2 set below
    // brings that back to 1920 x 1080 world units.
    rect.SetSizeDelta(screen / scale);
    if (const Camera* camera = EventCamera()) {
        PlaceBeforeCamera(*camera, screen);
        return;
    }
    if (rect.LocalScale() != glm::vec3(scale)) rect.SetLocalScale(glm::vec3(scale));
    // The pivot is the rectangle's middle, so placing it at half the screen puts the bottom-left
    // corner at the origin.
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    if (rect.Position() != centre) rect.SetPosition(centre);
    if (rect.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) rect.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Canvas::PlaceBeforeCamera(const Camera& camera, glm::vec2 screen) {
    const Transform& eye = camera.GetTransform();
    // Half the height of the camera's view at the plane: fixed for an orthographic camera, growing
    // with the distance for a perspective one.
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // World units per screen pixel at the plane, times pixels per canvas unit.
    const float scale = 2.0f * halfHeight / screen.y * scaleFactor_;
    RectTransform& rect = GetRectTransform();
    // With orthographic size 5, a screen 1000 pixels high and scale factor 2, the scale is 10 /
    // 1000 * 2 = 0.02; the canvas is 500 units high and so spans 10 world units, the full view.
    if (rect.LocalScale() != glm::vec3(scale)) rect.SetLocalScale(glm::vec3(scale));
    const glm::vec3 centre = eye.Position() + eye.Forward() * planeDistance;
    if (rect.Position() != centre) rect.SetPosition(centre);
    if (rect.Rotation() != eye.Rotation()) rect.SetRotation(eye.Rotation());
}

void Canvas::OnEnable() {
    CanvasRegistry::Add(*this);
    // Laying out at once gives a root canvas its size and scale before the next frame's UI step.
    UpdateCanvas();
}

void Canvas::OnDisable() { CanvasRegistry::Remove(*this); }

}  // namespace platform
