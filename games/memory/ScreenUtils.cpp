/*
 * Works out the table's width from the screen's proportions at a fixed height, and keeps one
 * instance per engine in that engine's application container.
 */
#include "games/memory/ScreenUtils.h"

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace games::memory {

ScreenUtils::ScreenUtils(int screenWidth, int screenHeight) {
    // Both sides are replaced even if only one is bad, which keeps the ratio sensible and avoids
    // dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0) {
        platform::EngineLog::Warning("ScreenUtils: the screen size " + std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
                                     " is not usable; the table is laid out for 16:9");
        screenWidth = 16;
        screenHeight = 9;
    }
    // A 1920 x 1080 screen gives 1536 * 1920 / 1080, about 2730.7 base units.
    baseWidth_ = kBaseHeight * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
}

ScreenUtils& ScreenUtils::Instance() {
    // Kept by the engine's application container, so each engine computes its own.
    platform::Engine& engine = platform::Engine::Current();
    platform::Container& container = engine.ApplicationContainer();
    if (ScreenUtils* existing = container.TryResolve<ScreenUtils>()) return *existing;
    auto made = std::make_shared<ScreenUtils>(engine.Device().screenWidth, engine.Device().screenHeight);
    container.Bind<ScreenUtils>().FromInstance(made);
    return *made;
}

}  // namespace games::memory
