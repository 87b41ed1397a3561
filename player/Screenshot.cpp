/*
 * Puts the raw frame into a texture to use its PNG encoder, then hands the encoded bytes to the
 * atomic file writer.
 */
#include "player/Screenshot.h"

#include <cstdint>
#include <span>

#include <fmt/format.h>

#include "platform/assets/Texture2D.h"
#include "platform/util/AtomicFile.h"

namespace player {

bool WriteScreenshot(const unsigned char* pixels, int width, int height, const std::filesystem::path& file, std::string& error) {
    if (!pixels || width < 1 || height < 1 || width > platform::Texture2D::kMaxSize || height > platform::Texture2D::kMaxSize) {
        error = "no frame was drawn";
        return false;
    }
    platform::Texture2D picture("screenshot", width, height);
    // Four bytes a pixel; the sides are widened to size_t before they are multiplied, so the
    // product is not computed in int.
    picture.LoadRawTextureData(std::span<const uint8_t>(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4));
    if (!platform::WriteFileAtomically(file, picture.EncodeToPNG())) {
        error = fmt::format("'{}' cannot be written", file.string());
        return false;
    }
    return true;
}

}  // namespace player
