#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of UI objects. A root canvas (one with no canvas above it) covers the screen:
// its pixel rectangle is the screen, and its RectTransform is sized screen / scale factor in canvas
// units with its bottom-left corner at the screen's bottom-left; world units are screen pixels.
// The scale factor comes from a CanvasScaler on the same object (1 without one). A canvas below
// another is an ordinary rectangle of its root canvas.
// A ScreenSpaceCamera root canvas with a worldCamera has the same rectangle in canvas units, but
// stands planeDistance in front of the camera, turned with it and scaled so it covers the camera's
// view at that distance: its world units are the camera's, so the 3D colliders of its objects meet
// the camera's rays where the objects are seen; the camera draws it through a CanvasMeshRenderer on
// the canvas's object. Without a camera it is laid out and drawn as an overlay.
// WorldSpace is kept for later (laid out as an overlay).
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    // The camera through which screen points reach the canvas: the world camera of a root canvas in
    // ScreenSpaceCamera mode, else null (its world units are screen pixels).
    const Camera* EventCamera() const;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    // The screen in pixels, (0, 0, width, height), as of the last update.
    Rect PixelRect() const;
    // Screen pixels per canvas unit, as of the last update.
    float ScaleFactor() const;

    // The enabled graphics of this canvas's tree (nested canvases included), in draw order: a later
    // one is drawn over an earlier one. Rebuilt only after the UI hierarchy changed.
    const std::vector<Graphic*>& GraphicsInDrawOrder() const;

    // Applies the screen's size and the scale factor to a root canvas's rectangle now; the frame's UI
    // step does it every frame.
    void UpdateCanvas();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Puts the root rectangle, already sized in canvas units, in front of the camera.
    void PlaceBeforeCamera(const Camera& camera, glm::vec2 screen);

    int sortingOrder_ = 0;
    bool drawnByCamera_ = false;
    float scaleFactor_ = 1.0f;
    Rect pixelRect_;
    mutable std::vector<Graphic*> graphics_;
    mutable uint64_t graphicsVersion_ = 0;  // 0: never collected
};

}  // namespace platform
