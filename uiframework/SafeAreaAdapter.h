#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace uiframework {

// Keeps its rectangle's anchors on the device's safe area, on mobile platforms only; offsets are left
// as they are.
class SafeAreaAdapter : public platform::UIBehaviour {
public:
    // Finds the nearest canvas on this object or above it; logs an error when there is none.
    void Awake() override;
    // Re-anchors when the safe area or the screen's pixel size has changed.
    void Update() override;

    void OnSafeAreaChanged(platform::Rect newSafeArea);
    void OnResolutionChanged(int width, int height);

    // Android and iPhone count as mobile.
    static bool IsMobilePlatform(platform::RuntimePlatform platform);
    // Anchors rect to the safe area as fractions of the canvas's pixel rectangle, taken for this
    // frame's screen. Nothing for a canvas whose pixel rectangle is empty.
    static void AnchorToSafeArea(platform::RectTransform& rect, platform::Canvas& canvas, const platform::Rect& safeArea);

private:
    void Apply(const platform::Rect& safeArea);

    platform::Ref<platform::Canvas> canvas_;
    platform::Rect lastSafeArea_;
    int lastScreenWidth_ = 0;
    int lastScreenHeight_ = 0;
};

}  // namespace uiframework
