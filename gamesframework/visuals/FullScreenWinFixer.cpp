#include "gamesframework/visuals/FullScreenWinFixer.h"

#include "platform/engine/Engine.h"

namespace gamesframework {

void FullScreenWinFixer::Update() {
    platform::Engine& engine = platform::Engine::Current();
    if (!engine.Quality().FullScreen()) return;
    platform::DeviceProfile& device = engine.Device();
    if (device.screenWidth == device.displayWidth && device.screenHeight == device.displayHeight) return;
    // The display's mode becomes the screen's size; the application stays full screen.
    device.displayWidth = device.screenWidth;
    device.displayHeight = device.screenHeight;
}

}  // namespace gamesframework
