#pragma once

namespace games::memory {

// The table's layout units: the table fills a region BaseWidth wide and BaseHeight (1536) high,
// centred on the world origin; MINIGAME_SCALE turns base units into world units. One instance per
// engine, made on its first use from that engine's screen size.
class ScreenUtils {
public:
    static constexpr float MINIGAME_SCALE = 0.00625f;
    static constexpr float kBaseHeight = 1536.0f;

    // A screen whose sides are not both positive counts as 16:9, with one log line.
    ScreenUtils(int screenWidth, int screenHeight);

    static ScreenUtils& Instance();

    float BaseWidth() const { return baseWidth_; }
    float BaseHeight() const { return baseHeight_; }

private:
    float baseWidth_;
    float baseHeight_ = kBaseHeight;
};

}  // namespace games::memory
