/*
 * Supplies the building blocks of the screens: Region makes a child stretched between two corners
 * of its parent, and the other helpers add components to such a region's object. Pictures, panels
 * and labels start out ignoring pointer hits. MakeButton turns hits on for the Image it finds, so
 * a picture or panel must be added before the button.
 */
#include "games/pipoloop/screens/PipoloopUi.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::pipoloop {
namespace {

const platform::Color kEdgeColor{0.15f, 0.10f, 0.30f, 0.8f};

}  // namespace

platform::RectTransform& Region(platform::GameObject& parent, std::string name, glm::vec2 from, glm::vec2 to) {
    platform::RectTransform& rect = parent.AddChild(std::move(name)).AddRectTransform();
    // Two different anchors make the rect stretch with its parent: from {0.1, 0.72} to {0.9, 0.95}
    // it covers 80% of the parent's width and 23% of its height.
    rect.SetAnchorMin(from);
    rect.SetAnchorMax(to);
    rect.SetSizeDelta({0.0f, 0.0f});  // no offsets: exactly the region
    return rect;
}

platform::Image& Picture(platform::RectTransform& region, std::shared_ptr<platform::Sprite> sprite) {
    auto& image = region.GetGameObject().AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    // Decoration lying over a button, such as the padlock on a level button, should not catch
    // pointer hits. MakeButton turns this back on where the picture is the button itself.
    image.raycastTarget = false;
    return image;
}

platform::Image& Panel(platform::RectTransform& region, platform::Color color) {
    auto& image = region.GetGameObject().AddComponent<platform::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

platform::Text& Label(platform::RectTransform& region, int fontSize, platform::Color color) {
    platform::GameObject& object = region.GetGameObject();
    auto& text = object.AddComponent<platform::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    auto& edge = object.AddComponent<platform::Outline>();
    edge.effectColor = kEdgeColor;
    edge.effectDistance = {4.0f, -4.0f};
    return text;
}

platform::Button& MakeButton(platform::RectTransform& region) {
    platform::GameObject& object = region.GetGameObject();
    auto& button = object.AddComponent<platform::Button>();
    // Without an Image the button is still added and returned, but it gets no target graphic and
    // no raycast target is set here.
    if (auto* graphic = object.GetComponent<platform::Image>()) {
        graphic->raycastTarget = true;
        button.targetGraphic = graphic;
    }
    return button;
}

}  // namespace games::pipoloop

namespace games::pipoloop {

void MakeGrid(platform::RectTransform& region, glm::vec2 cell, glm::vec2 spacing, platform::GridLayoutGroup::Constraint constraint,
              int count) {
    auto& grid = region.GetGameObject().AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize(cell);
    grid.SetSpacing(spacing);
    grid.SetConstraint(constraint);
    grid.SetConstraintCount(count);
    // The block of cells is centred as a whole, so a grid with few children sits in the middle of
    // the region.
    grid.SetChildAlignment(platform::TextAnchor::MiddleCenter);
}

}  // namespace games::pipoloop
