#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace platform {

// How a shader reads between texel centres, and past the edges.
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// A picture of RGBA8 pixels. Pixel (0, 0) is the lower-left one, as texture coordinates run, so rows
// are stored bottom to top. Decodes PNG and JPEG, encodes PNG and JPEG.
class Texture2D : public Asset {
public:
    static constexpr int kMaxSize = 8192;

    // Transparent black. Throws std::invalid_argument for a side outside 1..kMaxSize.
    Texture2D(std::string name, int width, int height);

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Null for bytes that are not a PNG or JPEG picture of sides up to kMaxSize.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width * Height * 4 bytes, RGBA, rows bottom to top.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // A coordinate outside the picture is clamped to its edge.
    Color GetPixel(int x, int y) const;
    // Channels are clamped to 0..1; a coordinate outside the picture is refused with a log line.
    void SetPixel(int x, int y, Color color);

    // Replaces every pixel: Width * Height * 4 bytes, RGBA, rows bottom to top; another length is
    // refused with a log line.
    void LoadRawTextureData(std::span<const uint8_t> rgba);
    // The same by exchanging the pixels with `rgba`, which gets the old ones (as a renderer hands over
    // a finished frame without copying it); another length is refused with a log line.
    void SwapRawTextureData(std::vector<uint8_t>& rgba);
    // Replaces the pixels of the width x height block whose lower-left pixel is (x, y): its rows
    // bottom to top, each `rowBytes` apart in `rgba`. A block outside the picture or data too short
    // for it is refused with a log line.
    void LoadRawTextureRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba, size_t rowBytes);
    // Copies the pixels of `source` (pixels from the bottom-left) from the active render texture, or
    // from the last screen drawn when none is active, to (destX, destY) of this picture. The parts
    // outside either picture are left out with a log line. (Defined with the rendering, which knows
    // what is active.)
    void ReadPixels(Rect source, int destX, int destY);
    // Grows with every change of the pixels, so a renderer can tell when a copy of them is stale.
    uint64_t ContentVersion() const { return contentVersion_; }

    std::string EncodeToPNG() const;
    // quality 1..100 (clamped).
    std::string EncodeToJPG(int quality = 75) const;

private:
    // ReadPixels' copy, from a picture that may be this one; null: none to read.
    void ReadPixelsFrom(const Texture2D* from, Rect source, int destX, int destY);
    size_t IndexOf(int x, int y) const;
    // The pixels with rows top to bottom, as image files store them.
    std::vector<uint8_t> TopDownPixels() const;

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t contentVersion_ = 0;
};

}  // namespace platform
