#pragma once

#include <functional>

#include "logger/FallbackLog.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/services/DeviceProfile.h"

namespace gamesframework {

// Follows the device and screen orientation each frame and reports changes to OnOrientationChange.
// Unknown, PortraitUpsideDown, FaceUp and FaceDown are ignored orientations: never kept as previous.
class OrientationManager : public platform::Component {
public:
    using DeviceOrientation = platform::DeviceOrientation;
    using ScreenOrientation = platform::ScreenOrientation;

    // Called with the new device orientation after each change; may be empty.
    std::function<void(DeviceOrientation)> OnOrientationChange;

    void Construct(logger::TbLogger& logger);

    // Takes the device's orientation as the current one.
    void Awake() override;
    // Updates when the device or the screen orientation differs from the current ones.
    void Update() override;
    // Clears the listener and allows automatic rotation to both landscapes.
    void OnDestroy() override;

    DeviceOrientation CurrentOrientation() const { return currentOrientation_; }
    void SetCurrentOrientation(DeviceOrientation value) { currentOrientation_ = value; }
    DeviceOrientation PreviousOrientation() const { return _previousOrientation; }
    // An ignored orientation keeps the old value.
    void SetPreviousOrientation(DeviceOrientation value);
    ScreenOrientation CurrentScreenOrientation() const { return currentScreenOrientation_; }
    void SetCurrentScreenOrientation(ScreenOrientation value) { currentScreenOrientation_ = value; }
    ScreenOrientation PreviousScreenOrientation() const { return previousScreenOrientation_; }
    void SetPreviousScreenOrientation(ScreenOrientation value) { previousScreenOrientation_ = value; }

    // Moves the current orientations to the previous ones, takes o and the screen's orientation, and
    // when a listener is set logs the change at Info and calls it.
    void UpdateOrientation(DeviceOrientation orientation);

    static bool IsIgnoredOrientation(DeviceOrientation o);
    static bool IsPortrait(DeviceOrientation o) { return o == DeviceOrientation::Portrait; }
    static bool IsLandscapeLeft(DeviceOrientation o) { return o == DeviceOrientation::LandscapeLeft; }
    static bool IsLandscapeRight(DeviceOrientation o) { return o == DeviceOrientation::LandscapeRight; }
    // Portrait, LandscapeLeft or LandscapeRight.
    static bool IsValidOrientation(DeviceOrientation o) { return IsPortrait(o) || IsLandscapeLeft(o) || IsLandscapeRight(o); }

private:
    void LogChange() const;

    logger::FallbackLog log_;
    DeviceOrientation currentOrientation_ = DeviceOrientation::Unknown;
    DeviceOrientation _previousOrientation = DeviceOrientation::LandscapeLeft;
    // Unknown until the first frame, so the first frame always updates.
    ScreenOrientation currentScreenOrientation_ = ScreenOrientation::Unknown;
    ScreenOrientation previousScreenOrientation_ = ScreenOrientation::Unknown;
};

}  // namespace gamesframework
