/*
 * Sets up the components that a shell canvas needs on a given root object.
 */
#include "gamesframework/shell/ShellCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace gamesframework {

void MakeShellCanvas(platform::GameObject& root, int sortingOrder) {
    root.AddComponent<platform::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<platform::CanvasScaler>();
    scaler.uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920.0f, 1080.0f};
    // A match of 1 scales by height alone: a screen 2160 pixels high gets a scale of 2 whatever
    // its width.
    scaler.matchWidthOrHeight = 1.0f;
    root.AddComponent<platform::GraphicRaycaster>();
}

}  // namespace gamesframework
