/*
 * Gives the device and screen orientation enums their printable names, which OrientationManager
 * puts in its log line through EnumName. A specialization must be declared before its first use,
 * so code that names these enums includes this header first.
 */
#pragma once

#include <string_view>
#include <utility>

#include "gamesframework/utilities/EnumNames.h"
#include "platform/services/DeviceProfile.h"

namespace gamesframework {

template <>
struct EnumNames<platform::DeviceOrientation> {
    // Each value is paired with its text explicitly, so the pairing does not depend on the enum's
    // numbering. A constexpr static member is implicitly inline and needs no definition elsewhere.
    static constexpr std::pair<platform::DeviceOrientation, std::string_view> entries[] = {
        {platform::DeviceOrientation::Unknown, "Unknown"},
        {platform::DeviceOrientation::Portrait, "Portrait"},
        {platform::DeviceOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {platform::DeviceOrientation::LandscapeLeft, "LandscapeLeft"},
        {platform::DeviceOrientation::LandscapeRight, "LandscapeRight"},
        {platform::DeviceOrientation::FaceUp, "FaceUp"},
        {platform::DeviceOrientation::FaceDown, "FaceDown"}};
};

template <>
struct EnumNames<platform::ScreenOrientation> {
    static constexpr std::pair<platform::ScreenOrientation, std::string_view> entries[] = {
        {platform::ScreenOrientation::Unknown, "Unknown"},
        {platform::ScreenOrientation::Portrait, "Portrait"},
        {platform::ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {platform::ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
        {platform::ScreenOrientation::LandscapeRight, "LandscapeRight"}};
};

}  // namespace gamesframework
