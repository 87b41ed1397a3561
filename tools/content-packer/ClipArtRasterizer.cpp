/*
 * Converts an SVG file to a square PNG by running an external program and padding its picture with
 * transparency. Rasterize first has Resolve check the path, then converts once; without trimming
 * that picture is padded and returned. With trimming the first picture is only a probe:
 * FindDrawnBox measures its drawn part, and a second conversion zooms and shifts the drawing so
 * that this part fills the square. The const methods change no members, so one object can serve
 * several conversions.
 */
#include "tools/content-packer/ClipArtRasterizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "tools/content-packer/ChildProcess.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::Texture2D;

// Applies to each run of the program, so a trimmed picture, which takes two runs, may take twice
// as long.
constexpr std::chrono::milliseconds kTimeout{60000};
// Fainter pixels (the haze of soft edges and shadows) do not count as drawn when trimming.
constexpr uint8_t kDrawnAlpha = 16;
// Trimming finds the drawn part on a picture at least this large, so a small drawn part is placed
// to within a fraction of a pixel.
constexpr int kTrimProbeSize = 640;

// Pixel rows top to bottom; right and bottom are one past the last drawn pixel.
struct DrawnBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

std::string Length(double pixels) { return fmt::format("{:.4f}", pixels); }

// Without a newline `find` gives npos and the whole text is kept. An empty first line gives "no
// message" even if more text follows.
std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "no message" : line;
}

// Compares path components, not string prefixes, so "/art2/a.svg" is not taken to be inside
// "/art". Both paths must already be canonical, as links are not followed here.
bool IsInside(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<DrawnBox> FindDrawnBox(const Texture2D& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const std::vector<uint8_t>& pixels = picture.Pixels();
    std::optional<DrawnBox> box;
    for (int y = 0; y < height; ++y) {
        // Texture rows run from the bottom, while the box and the converter's offsets count from
        // the top: in a picture 640 high, y = 0 is row 639.
        const int row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            if (pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] < kDrawnAlpha) continue;
            // Right and bottom start one past the pixel, so a box is at least 1x1 and the zoom
            // division in Rasterize never meets a zero.
            if (!box) box = DrawnBox{x, row, x + 1, row + 1};
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x + 1);
            box->top = std::min(box->top, row);
            box->bottom = std::max(box->bottom, row + 1);
        }
    }
    return box;
}

// The picture centred on a transparent size x size square.
std::string PadToSquare(const Texture2D& picture, int size) {
    const int width = picture.Width();
    const int height = picture.Height();
    if (width > size || height > size) {
        throw PackError(fmt::format("the conversion gave a {}x{} picture, larger than {}x{}", width, height, size, size));
    }
    const int left = (size - width) / 2;
    // With an odd remainder the extra row goes below and the extra column to the right. For size 5
    // and height 2, `bottom` is 5 - 1 - 2 = 2, which leaves one row above and two below.
    const int bottom = size - (size - height) / 2 - height;
    std::vector<uint8_t> square(static_cast<size_t>(size) * size * 4, 0);
    const std::vector<uint8_t>& pixels = picture.Pixels();
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width * 4, width * 4,
                    square.begin() + (static_cast<ptrdiff_t>(y + bottom) * size + left) * 4);
    }
    Texture2D result("clip art", size, size);
    result.LoadRawTextureData(square);
    return result.EncodeToPNG();
}

}  // namespace

ClipArtRasterizer::ClipArtRasterizer(fs::path folder, std::string program) : folder_(std::move(folder)), program_(std::move(program)) {}

fs::path ClipArtRasterizer::Resolve(const std::string& svgPath) const {
    const fs::path relative(svgPath);
    if (svgPath.empty()) throw PackError("the svg path is empty");
    if (relative.has_root_path()) throw PackError("the svg path '" + svgPath + "' is absolute; it must be relative to the clip-art folder");
    for (const fs::path& part : relative) {
        // Refuses any ".." part, even in a path such as "a/../b.svg" that would end up inside the
        // folder.
        if (part == "..") throw PackError("the svg path '" + svgPath + "' leaves the clip-art folder");
    }
    const fs::path file = fs::absolute(folder_ / relative).lexically_normal();
    std::error_code error;
    if (!fs::is_regular_file(file, error)) throw PackError("the svg file '" + file.string() + "' does not exist");
    // A link inside the folder may still point out of it.
    const fs::path real = fs::canonical(file, error);
    // This call overwrites `error`, but if the first one failed, `real` is empty and IsInside
    // rejects it.
    const fs::path root = fs::canonical(folder_, error);
    if (error || !IsInside(real, root)) throw PackError("the svg path '" + svgPath + "' leads out of the clip-art folder");
    return file;
}

std::string ClipArtRasterizer::Rasterize(const std::string& svgPath, int size, bool trim) const {
    if (size < 1 || size > kMaxSize) throw PackError(fmt::format("the picture size {} is not within 1..{}", size, kMaxSize));
    const std::string file = Resolve(svgPath).string();
    const auto convert = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), program_);
        // "--" ends the options, so the file is read as an operand.
        arguments.insert(arguments.end(), {"--", file});
        const std::optional<ProcessResult> result = ChildProcess::Run(arguments, kTimeout);
        if (!result) throw PackError(program_ + " is not installed: apt-get install librsvg2-bin");
        if (result->exitCode != 0) throw PackError(program_ + " cannot convert '" + file + "': " + FirstLine(result->err));
        std::shared_ptr<Texture2D> picture = Texture2D::Decode(result->out, "clip art");
        if (!picture) throw PackError(program_ + " gave no PNG picture for '" + file + "'");
        return picture;
    };

    const std::string side = std::to_string(size);
    const std::string probeSide = std::to_string(trim ? std::max(size, kTrimProbeSize) : size);
    const std::shared_ptr<Texture2D> fitted = convert({"--width=" + probeSide, "--height=" + probeSide, "--keep-aspect-ratio"});
    if (!trim) return PadToSquare(*fitted, size);

    const std::optional<DrawnBox> box = FindDrawnBox(*fitted);
    if (!box) throw PackError("the svg file '" + file + "' draws nothing to trim to");
    // Zoom so the drawn part fills the square, and shift its centre to the square's centre.
    const double zoom = static_cast<double>(size) / std::max(box->right - box->left, box->bottom - box->top);
    const double left = size / 2.0 - (box->left + box->right) / 2.0 * zoom;
    const double top = size / 2.0 - (box->top + box->bottom) / 2.0 * zoom;
    const std::shared_ptr<Texture2D> trimmed =
        convert({"--width=" + Length(fitted->Width() * zoom), "--height=" + Length(fitted->Height() * zoom), "--keep-aspect-ratio",
                 "--page-width=" + side, "--page-height=" + side, "--left=" + Length(left), "--top=" + Length(top)});
    return PadToSquare(*trimmed, size);
}

}  // namespace tools
