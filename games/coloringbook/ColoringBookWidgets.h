#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace platform {
class Camera;
class GameObject;
class Image;
class RectTransform;
class SceneBuilder;
class Sprite;
class Text;
}  // namespace platform

namespace games::coloringbook {

// Where a UI child sits in its parent: anchors as fractions of the parent, offsets of its edges from
// the anchors in canvas units (a 1920 x 1080 reference scaled by the screen's height).
struct Placement {
    glm::vec2 anchorMin{0.0f, 0.0f};
    glm::vec2 anchorMax{1.0f, 1.0f};
    glm::vec2 offsetMin{0.0f, 0.0f};
    glm::vec2 offsetMax{0.0f, 0.0f};

    // `size` units around the point `anchor` of the parent, moved by `shift`.
    static Placement At(glm::vec2 anchor, glm::vec2 size, glm::vec2 shift = {0.0f, 0.0f});
    // The parent's whole rectangle, inset by `inset` on every side.
    static Placement Filling(float inset = 0.0f);
};

platform::RectTransform& UiChild(platform::GameObject& parent, std::string name, const Placement& placement);
platform::Image& AddImage(platform::RectTransform& rect, std::shared_ptr<platform::Sprite> sprite, platform::Color color = {1, 1, 1, 1});
platform::Text& AddLabel(platform::RectTransform& rect, int fontSize, platform::Color color);
struct SceneCanvas {
    platform::GameObject& canvas;
    platform::Camera& camera;
};
// The screen canvas a scene draws its UI in, and the camera that clears to a plain background.
SceneCanvas MakeSceneCanvas(platform::SceneBuilder& builder, const char* name, platform::Color background);

}  // namespace games::coloringbook
