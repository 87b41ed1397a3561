/*
 * Builds UI pieces and the scene's camera and canvas in code. A Placement is worked out first,
 * UiChild applies it to a new child rectangle, and AddImage or AddLabel then puts a graphic on
 * that rectangle's object. MakeSceneCanvas supplies the root that such children can hang from.
 */
#include "games/coloringbook/ColoringBookWidgets.h"

#include "games/coloringbook/CameraScaler.h"

#include "gamesframework/shell/ShellCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::coloringbook {

// Both anchors share one point, so the size stays fixed whatever the parent's size. A size of
// (200, 100) with shift (0, 50) gives offsets from (-100, 0) to (100, 100).
Placement Placement::At(glm::vec2 anchor, glm::vec2 size, glm::vec2 shift) {
    return {anchor, anchor, shift - size * 0.5f, shift + size * 0.5f};
}

// The upper offsets are negative because they are measured from the parent's top right corner: an
// inset of 10 gives (10, 10) and (-10, -10).
Placement Placement::Filling(float inset) { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset}}; }

platform::RectTransform& UiChild(platform::GameObject& parent, std::string name, const Placement& placement) {
    platform::RectTransform& rect = parent.AddChild(std::move(name)).AddRectTransform();
    rect.SetAnchorMin(placement.anchorMin);
    rect.SetAnchorMax(placement.anchorMax);
    rect.SetOffsetMin(placement.offsetMin);
    rect.SetOffsetMax(placement.offsetMax);
    return rect;
}

platform::Image& AddImage(platform::RectTransform& rect, std::shared_ptr<platform::Sprite> sprite, platform::Color color) {
    auto& image = rect.GetGameObject().AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.color = color;
    return image;
}

// Centred, and letting touches through to the button under it.
platform::Text& AddLabel(platform::RectTransform& rect, int fontSize, platform::Color color) {
    auto& text = rect.GetGameObject().AddComponent<platform::Text>();
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

SceneCanvas MakeSceneCanvas(platform::SceneBuilder& builder, const char* name, platform::Color background) {
    platform::GameObject& cameraObject = builder.CreateObject("Main Camera");
    cameraObject.SetTag(platform::Camera::kMainCameraTag);
    // Ten units back along z, so that objects at z = 0 lie in front of the camera.
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.orthographic = true;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    cameraObject.AddComponent<CameraScaler>()._mainCamera = &camera;

    platform::GameObject& canvas = builder.CreateObject(name);
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    return {canvas, camera};
}

}  // namespace games::coloringbook
