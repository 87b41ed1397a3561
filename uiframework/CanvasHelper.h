#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace uiframework {

// Sits on a canvas object: anchors its direct child "SafeArea" (when that is a UI rectangle) to the
// device's safe area, and, shared by every canvas, tracks orientation, safe-area and resolution
// changes. The oldest live helper polls the screen each frame: on mobile platforms for orientation
// and safe area, elsewhere for the pixel size.
//
// The shared state (helper list, events, last seen screen values) lives as long as the engine: it is
// kept in the engine's application container, made when the first helper wakes or a static member is
// first used. The static members need a running engine.
class CanvasHelper : public platform::UIBehaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Anchors the "SafeArea" child, when there is one, to the device's current safe area.
    void ApplySafeArea();

    // Records the orientation and the pixel size, updates IsLandscape and fires OnOrientationChange.
    static void OrientationChanged();
    // When the safe area differs from the one recorded: records it and re-anchors the safe-area
    // child of every live helper, oldest first.
    static void SafeAreaChanged();
    // When the pixel size differs from the one recorded: records it, IsLandscape = width > height,
    // and fires OnResolutionChange.
    static void ResolutionChanged();

    static platform::Event<>& OnOrientationChange();
    static platform::Event<>& OnResolutionChange();
    static bool IsLandscape();

    // The oldest live helper's rectangle size; zero, with a log line, when no helper lives.
    static glm::vec2 GetCanvasSize();
    // The size of the safe-area child of the oldest helper that has one; else GetCanvasSize().
    static glm::vec2 GetSafeAreaSize();

private:
    struct State;
    static State& SharedState();

    State* state_ = nullptr;  // the engine's, which outlives every helper
    platform::Ref<platform::Canvas> canvas_;
    platform::Ref<platform::RectTransform> safeAreaTransform_;
};

}  // namespace uiframework
