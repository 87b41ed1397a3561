/*
 * Holds RGBA8 pictures and moves pixels between image files, raw buffers and other pictures.
 * Storage runs bottom to top while image files run top to bottom, so decoding flips the rows on
 * the way in and both encoders flip them on the way out. Pixel writes after construction check
 * their input, then change the bytes, then raise the content version, which tells holders of a
 * copy that it is stale. The buffer keeps the size the constructor gave it, and the raw loads rely
 * on that.
 */
#include "platform/assets/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

constexpr size_t kChannels = 4;

// Checks the leading signature bytes, because stb_image may also recognise other formats, which
// Decode does not accept. Input shorter than a signature simply does not match.
bool IsPngOrJpeg(std::string_view bytes) {
    constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
    constexpr std::string_view jpeg = "\xFF\xD8\xFF";
    return bytes.starts_with(png) || bytes.starts_with(jpeg);
}

// Rounds to the nearest byte: 0.5 gives 127.5 and is stored as 128. The clamp comes first so that
// values above 1 do not wrap around in the cast.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Callback for stb_image_write, with the output string as its context. It appends because the
// encoder may deliver a file in several pieces.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height) : Asset(std::move(name)), width_(width), height_(height) {
    // Checked before the pixels are allocated, so a negative side never reaches the casts to
    // size_t.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        throw std::invalid_argument("Texture2D: the size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
                                    std::to_string(kMaxSize));
    }
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * kChannels, 0);
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string_view bytes, std::string name) {
    // stb_image takes the length as an int, so larger input is refused before the cast.
    if (!IsPngOrJpeg(bytes) || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size first, so a header claiming a huge picture costs nothing.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) return nullptr;
    // Asks for four channels whatever the file holds, so the copy below can count on 4 bytes per
    // pixel; `channels` still receives the file's own count. The smart pointer frees stb's buffer
    // even if creating the texture throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, length, &width, &height, &channels, static_cast<int>(kChannels)), &stbi_image_free);
    if (!decoded) return nullptr;

    auto texture = std::make_shared<Texture2D>(std::move(name), width, height);
    const size_t rowBytes = static_cast<size_t>(width) * kChannels;
    for (int row = 0; row < height; ++row) {
        // Flips the rows: in a picture 3 high, file row 0 lands in stored row 2 and file row 2 in
        // stored row 0.
        std::memcpy(texture->pixels_.data() + static_cast<size_t>(height - 1 - row) * rowBytes,
                    decoded.get() + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Clamping here keeps IndexOf within the buffer, as it makes no check of its own: x = -5 reads
    // column 0.
    const uint8_t* pixel = pixels_.data() + IndexOf(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    return Color(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        EngineLog::Error("Texture2D.SetPixel: (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                         std::to_string(width_) + "x" + std::to_string(height_) + " picture '" + Name() + "'; ignored");
        return;
    }
    uint8_t* pixel = pixels_.data() + IndexOf(x, y);
    for (int channel = 0; channel < 4; ++channel) pixel[channel] = ToByte(color[channel]);
    ++contentVersion_;
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        EngineLog::Error("Texture2D.LoadRawTextureData: " + std::to_string(rgba.size()) + " bytes given for the " + std::to_string(width_) +
                         "x" + std::to_string(height_) + " picture '" + Name() + "', which takes " + std::to_string(pixels_.size()) +
                         "; ignored");
        return;
    }
    // The equal length checked above makes this a full replacement without reallocating.
    std::memcpy(pixels_.data(), rgba.data(), rgba.size());
    ++contentVersion_;
}

void Texture2D::SwapRawTextureData(std::vector<uint8_t>& rgba) {
    if (rgba.size() != pixels_.size()) {
        EngineLog::Error("Texture2D.SwapRawTextureData: " + std::to_string(rgba.size()) + " bytes given for the " + std::to_string(width_) +
                         "x" + std::to_string(height_) + " picture '" + Name() + "', which takes " + std::to_string(pixels_.size()) +
                         "; ignored");
        return;
    }
    // Exchanges the buffers in constant time. Equal lengths matter here, because the caller's
    // vector becomes the picture's storage and must fit its width and height. The caller can
    // refill the vector it gets back for the next frame.
    pixels_.swap(rgba);
    ++contentVersion_;
}

void Texture2D::LoadRawTextureRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba, size_t rowBytes) {
    const bool inside = x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= width_ && y + height <= height_;
    // The last row needs its pixels but no padding after them: a block 2 wide and 3 high with rows
    // 12 bytes apart needs 2 * 12 + 8 = 32 bytes. For a block outside the picture this stays 0, so
    // negative sizes are not cast.
    const size_t needed = inside ? static_cast<size_t>(height - 1) * rowBytes + static_cast<size_t>(width) * 4 : 0;
    if (!inside || rowBytes < static_cast<size_t>(width) * 4 || rgba.size() < needed) {
        EngineLog::Error("Texture2D.LoadRawTextureRegion: the block " + std::to_string(width) + "x" + std::to_string(height) + " at (" +
                         std::to_string(x) + ", " + std::to_string(y) + ") with " + std::to_string(rgba.size()) +
                         " bytes does not fit the picture '" + Name() + "'; ignored");
        return;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels_.data() + IndexOf(x, y + row), rgba.data() + static_cast<size_t>(row) * rowBytes,
                    static_cast<size_t>(width) * 4);
    }
    ++contentVersion_;
}

void Texture2D::ReadPixelsFrom(const Texture2D* from, Rect source, int destX, int destY) {
    const std::string what = "Texture2D.ReadPixels into '" + Name() + "'";
    if (!from) {
        EngineLog::Error(what +
                         ": no render texture is active and no screen has been drawn (the null render backend draws none); nothing read");
        return;
    }
    // Runs before the rounding below, as NaN or a huge float has no usable integer value. Together
    // with the destination check it keeps the sums of the clipping small enough for an int.
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) || !std::isfinite(source.height) ||
        source.width < 0.0f || source.height < 0.0f || std::abs(source.x) > kMaxSize || std::abs(source.y) > kMaxSize ||
        source.width > kMaxSize || source.height > kMaxSize) {
        EngineLog::Error(what + ": the source rectangle is not a rectangle of pixels; nothing read");
        return;
    }
    if (std::abs(destX) > kMaxSize || std::abs(destY) > kMaxSize) {
        EngineLog::Error(what + ": the destination (" + std::to_string(destX) + ", " + std::to_string(destY) +
                         ") is far outside the picture; nothing read");
        return;
    }
    // Source pixels [x0, x1) x [y0, y1), cut to the source picture and to where they land in this one.
    const int x = static_cast<int>(std::lround(source.x));
    const int y = static_cast<int>(std::lround(source.y));
    const int width = static_cast<int>(std::lround(source.width));
    const int height = static_cast<int>(std::lround(source.height));
    // The last term is the source column that lands on column 0 here: with x = 10 and destX = -3,
    // columns 10 to 12 would fall off the left edge, so copying starts at 13.
    const int x0 = std::max({x, 0, x - destX});
    const int y0 = std::max({y, 0, y - destY});
    // The last term is the source column that would land just past the right edge: a picture 64
    // wide with destX = 60 and x = 0 takes 4 columns, even of a rectangle 10 wide.
    const int x1 = std::min({x + width, from->width_, x + (width_ - destX)});
    const int y1 = std::min({y + height, from->height_, y + (height_ - destY)});
    if (x0 != x || y0 != y || x1 != x + width || y1 != y + height) {
        EngineLog::Warning(what + ": the part of the " + std::to_string(width) + "x" + std::to_string(height) + " rectangle at (" +
                           std::to_string(x) + ", " + std::to_string(y) + ") outside the " + std::to_string(from->width_) + "x" +
                           std::to_string(from->height_) + " source or the " + std::to_string(width_) + "x" + std::to_string(height_) +
                           " destination is left out");
    }
    // Returns before the width is cast to size_t, where a negative one would become huge. The
    // version stays as it was, since no pixel changed.
    if (x1 <= x0 || y1 <= y0) return;
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * kChannels;
    // Rows in the order that keeps an overlapping copy within one picture intact.
    const bool upwards = from != this || destY - y <= 0;
    for (int i = 0; i < y1 - y0; ++i) {
        // When a picture is copied upwards onto itself, the top row goes first. Moving rows 0 to 3
        // up by 2 writes row 5 from row 3 before row 3 is overwritten by row 1.
        const int row = upwards ? y0 + i : y1 - 1 - i;
        // Adds the same offset to the clipped start as to the full rectangle, so the remaining
        // pixels land where they would have without clipping. memmove is needed because a sideways
        // shift within one picture overlaps inside a row.
        std::memmove(pixels_.data() + IndexOf(x0 - x + destX, row - y + destY), from->pixels_.data() + from->IndexOf(x0, row), rowBytes);
    }
    ++contentVersion_;
}

std::string Texture2D::EncodeToPNG() const {
    const std::vector<uint8_t> rows = TopDownPixels();
    std::string out;
    // The last argument is the distance between rows in bytes; the flipped copy has no padding, so
    // it is width times 4.
    stbi_write_png_to_func(&Append, &out, width_, height_, static_cast<int>(kChannels), rows.data(), width_ * static_cast<int>(kChannels));
    return out;
}

std::string Texture2D::EncodeToJPG(int quality) const {
    const std::vector<uint8_t> rows = TopDownPixels();
    std::string out;
    // JPEG stores no alpha, so transparency is lost here. The clamp turns a quality of 0 into 1.
    stbi_write_jpg_to_func(&Append, &out, width_, height_, static_cast<int>(kChannels), rows.data(), std::clamp(quality, 1, 100));
    return out;
}

// Byte offset of a pixel's red channel: in a picture 3 wide, (2, 1) gives (1 * 3 + 2) * 4 = 20.
// Callers must pass a coordinate inside the picture.
size_t Texture2D::IndexOf(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * kChannels;
}

// Makes a flipped copy, the reverse of what Decode does, and leaves the stored pixels and their
// version alone.
std::vector<uint8_t> Texture2D::TopDownPixels() const {
    std::vector<uint8_t> rows(pixels_.size());
    const size_t rowBytes = static_cast<size_t>(width_) * kChannels;
    for (int row = 0; row < height_; ++row) {
        std::memcpy(rows.data() + static_cast<size_t>(row) * rowBytes, pixels_.data() + static_cast<size_t>(height_ - 1 - row) * rowBytes,
                    rowBytes);
    }
    return rows;
}

}  // namespace platform
