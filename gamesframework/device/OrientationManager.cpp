/*
 * Polls the engine's device profile each frame and keeps the current and previous device and
 * screen orientations. Update detects a difference and UpdateOrientation shifts the state, then
 * logs and notifies if a listener is set.
 */
#include "gamesframework/device/OrientationManager.h"

#include <string>

#include "gamesframework/device/OrientationEnumNames.h"
#include "platform/engine/Engine.h"
#include "platform/util/StringFormat.h"

namespace gamesframework {
namespace {

const platform::DeviceProfile& Device() { return platform::Engine::Current().Device(); }

}  // namespace

void OrientationManager::Construct(logger::TbLogger& logger) { log_.Bind(logger); }

void OrientationManager::Awake() { currentOrientation_ = Device().deviceOrientation; }

void OrientationManager::Update() {
    const platform::DeviceProfile& device = Device();
    // A change of the screen alone also passes; the device's previous orientation then becomes
    // equal to its current one, unless that one is ignored.
    if (device.deviceOrientation == currentOrientation_ && device.orientation == currentScreenOrientation_) return;
    UpdateOrientation(device.deviceOrientation);
}

void OrientationManager::OnDestroy() {
    OnOrientationChange = nullptr;
    // The engine may already be gone when this object is destroyed, hence TryCurrent and the null
    // test.
    if (platform::Engine* engine = platform::Engine::TryCurrent()) {
        engine->Device().autorotateToLandscapeLeft = true;
        engine->Device().autorotateToLandscapeRight = true;
    }
}

void OrientationManager::SetPreviousOrientation(DeviceOrientation value) {
    if (!IsIgnoredOrientation(value)) _previousOrientation = value;
}

void OrientationManager::UpdateOrientation(DeviceOrientation orientation) {
    // Must come before the overwrite below. Going Portrait, FaceUp, LandscapeLeft leaves Portrait
    // as previous, because FaceUp is skipped.
    SetPreviousOrientation(currentOrientation_);
    currentOrientation_ = orientation;
    previousScreenOrientation_ = currentScreenOrientation_;
    currentScreenOrientation_ = Device().orientation;
    if (!OnOrientationChange) return;
    LogChange();
    // Called last, so the listener sees the finished state.
    OnOrientationChange(currentOrientation_);
}

bool OrientationManager::IsIgnoredOrientation(DeviceOrientation o) {
    return o == DeviceOrientation::Unknown || o == DeviceOrientation::PortraitUpsideDown || o == DeviceOrientation::FaceUp ||
           o == DeviceOrientation::FaceDown;
}

void OrientationManager::LogChange() const {
    const std::string message = platform::Format("Device Orientation: {0} / Screen Orientation: {1}", EnumName(currentOrientation_),
                                                 EnumName(currentScreenOrientation_));
    log_.Info(message);
}

}  // namespace gamesframework
