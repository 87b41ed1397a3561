/*
 * Polls the device profile in Update and turns its safe area into anchor fractions of the canvas.
 * Update compares the profile with the values last seen and calls the matching handler; both
 * handlers store what they were given and reach the static anchoring routine through Apply. Apply
 * does nothing until Awake has found a canvas.
 */
#include "uiframework/SafeAreaAdapter.h"

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace uiframework {

void SafeAreaAdapter::Awake() {
    canvas_ = GetGameObject().GetComponentInParent<platform::Canvas>();
    if (!canvas_) {
        platform::EngineLog::Error("SafeAreaAdapter on '" + GetGameObject().Name() + "' has no canvas on it or above it");
    }
}

void SafeAreaAdapter::Update() {
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    if (!IsMobilePlatform(device.platform)) return;
    if (lastSafeArea_ == platform::Rect() || lastSafeArea_ != device.safeArea) OnSafeAreaChanged(device.safeArea);
    // Checked after the safe area because OnResolutionChanged re-applies lastSafeArea_, which must
    // already be this frame's.
    if (device.screenWidth != lastScreenWidth_ || device.screenHeight != lastScreenHeight_) {
        OnResolutionChanged(device.screenWidth, device.screenHeight);
    }
}

void SafeAreaAdapter::OnSafeAreaChanged(platform::Rect newSafeArea) {
    lastSafeArea_ = newSafeArea;
    Apply(lastSafeArea_);
}

void SafeAreaAdapter::OnResolutionChanged(int width, int height) {
    lastScreenWidth_ = width;
    lastScreenHeight_ = height;
    Apply(lastSafeArea_);
}

bool SafeAreaAdapter::IsMobilePlatform(platform::RuntimePlatform platform) {
    return platform == platform::RuntimePlatform::Android || platform == platform::RuntimePlatform::IPhonePlayer;
}

void SafeAreaAdapter::AnchorToSafeArea(platform::RectTransform& rect, platform::Canvas& canvas, const platform::Rect& safeArea) {
    // The frame's UI step refreshes the canvas only after Update; a rotation must be anchored
    // against the new screen, not last frame's.
    canvas.RootCanvas().UpdateCanvas();
    const platform::Rect pixels = canvas.PixelRect();
    // Guards the divisions below against a zero size.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    // For example, an area at (0, 100) of 1000 × 1800 on a 1000 × 2000 canvas gives anchors (0,
    // 0.05) and (1, 0.95).
    rect.SetAnchorMin({safeArea.x / pixels.width, safeArea.y / pixels.height});
    rect.SetAnchorMax({(safeArea.x + safeArea.width) / pixels.width, (safeArea.y + safeArea.height) / pixels.height});
}

void SafeAreaAdapter::Apply(const platform::Rect& safeArea) {
    if (canvas_) AnchorToSafeArea(GetRectTransform(), *canvas_, safeArea);
}

}  // namespace uiframework
