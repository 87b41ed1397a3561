#pragma once

#include <filesystem>
#include <string>

namespace tools {

// Turns SVG pictures of a clip-art folder into square PNG pictures with rsvg-convert. Throws
// PackError for a path that is absolute or leaves the folder, a missing file, a picture that does
// not convert, and a missing rsvg-convert.
class ClipArtRasterizer {
public:
    static constexpr const char* kProgram = "rsvg-convert";
    static constexpr int kMaxSize = 4096;

    // `program` is looked up on PATH.
    explicit ClipArtRasterizer(std::filesystem::path folder, std::string program = kProgram);

    // A size x size PNG: the picture fitted inside keeping its aspect ratio, centred on transparency.
    // With `trim` the picture's drawn part, not its page, is what gets fitted.
    std::string Rasterize(const std::string& svgPath, int size, bool trim) const;

    // The file of `svgPath` inside the folder.
    std::filesystem::path Resolve(const std::string& svgPath) const;

private:
    std::filesystem::path folder_;
    std::string program_;
};

}  // namespace tools
