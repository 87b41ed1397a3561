#include "gamesframework/device/DeviceUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"

namespace gamesframework {
namespace {

constexpr float kDefaultDpi = 96.0f;
constexpr double kTabletDiagonalInches = 6.0;

bool ContainsIPad(std::string_view model) {
    std::string lowered(model);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered.find("ipad") != std::string::npos;
}

// |side|² fits in 62 bits for any int, so the sum of two fits in an unsigned 64-bit integer.
uint64_t Square(int side) {
    const auto magnitude = static_cast<uint64_t>(std::llabs(static_cast<long long>(side)));
    return magnitude * magnitude;
}

double DiagonalPixels(int width, int height) { return std::sqrt(static_cast<double>(Square(width) + Square(height))); }

}  // namespace

bool DeviceUtils::CheckIfIsTablet() {
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    if (device.platform == platform::RuntimePlatform::IPhonePlayer) return ContainsIPad(device.deviceModel);

    // A dpi that is not a positive number is no reading either.
    const float dpi = device.dpi > 0.0f ? device.dpi : kDefaultDpi;
    return DiagonalPixels(device.screenWidth, device.screenHeight) / dpi >= kTabletDiagonalInches;
}

}  // namespace gamesframework
