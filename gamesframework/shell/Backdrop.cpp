/*
 * Crops the centre of a picture to the wanted aspect and flattens it over a solid colour, pixel by
 * pixel in byte arithmetic. One axis keeps its full extent and the other is trimmed, so nothing is
 * scaled.
 */
#include "gamesframework/shell/Backdrop.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/assets/Texture2D.h"

namespace gamesframework {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// "source over ground", in bytes.
uint8_t Over(uint8_t source, uint8_t alpha, uint8_t ground) {
    // Adding 127 rounds to the nearest value instead of down: source 200, alpha 127, ground 0
    // gives 25527 / 255 = 100, where 25400 / 255 would give 99. The products are computed as int,
    // so they do not overflow a byte.
    return static_cast<uint8_t>((source * alpha + ground * (255 - alpha) + 127) / 255);
}

}  // namespace

std::shared_ptr<platform::Texture2D> MakeBackdrop(const platform::Texture2D& picture, platform::Color ground, float aspect) {
    assert(aspect > 0.0f);
    const int pictureWidth = picture.Width();
    const int pictureHeight = picture.Height();
    // At aspect 1.5, a 400x200 picture is wider (400 > 300) and is cut to 300x200 with left 50; a
    // 300x400 one is not (300 < 600) and is cut to 300x200 with bottom 100.
    const bool wider = pictureWidth > pictureHeight * aspect;
    const int width = wider ? std::max(1, static_cast<int>(std::lround(pictureHeight * aspect))) : pictureWidth;
    const int height = wider ? pictureHeight : std::max(1, static_cast<int>(std::lround(pictureWidth / aspect)));
    const int left = (pictureWidth - width) / 2;
    const int bottom = (pictureHeight - height) / 2;

    const uint8_t groundBytes[3] = {ToByte(ground.r), ToByte(ground.g), ToByte(ground.b)};
    const std::vector<uint8_t>& source = picture.Pixels();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Source rows are pictureWidth pixels apart, while target rows are width apart; each
            // pixel takes four bytes.
            const uint8_t* from = &source[(static_cast<size_t>(bottom + y) * pictureWidth + left + x) * 4];
            uint8_t* to = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int channel = 0; channel < 3; ++channel) to[channel] = Over(from[channel], from[3], groundBytes[channel]);
            to[3] = 255;
        }
    }
    auto backdrop = std::make_shared<platform::Texture2D>(picture.Name() + " backdrop", width, height);
    backdrop->filterMode = picture.filterMode;
    backdrop->LoadRawTextureData(pixels);
    return backdrop;
}

}  // namespace gamesframework
