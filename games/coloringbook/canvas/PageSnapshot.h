#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/canvas/PaintLayer.h"

namespace platform {
class Texture2D;
}

namespace games::coloringbook {

// A page as it was at the end of a stroke, and where its files go: the painted layer as a JPEG, and
// a small picture of the page with its outline on top as a PNG. The tiles and the outline are shared
// and never change, so a worker thread may encode them while the page is painted on.
struct PageSnapshot {
    static constexpr int kJpegQuality = 100;
    static constexpr int kThumbnailWidth = 440;
    static constexpr int kThumbnailHeight = 330;

    std::vector<PaintLayer::TilePtr> tiles;
    int width = 0;
    int height = 0;
    std::shared_ptr<const platform::Texture2D> outline;
    std::filesystem::path jpegPath;
    std::filesystem::path thumbnailPath;

    // "Saves/<id>.jpg" and "icons/<id>.png" under the persistent data folder.
    static std::filesystem::path JpegPathOf(const std::filesystem::path& persistentData, const std::string& pageId);
    static std::filesystem::path ThumbnailPathOf(const std::filesystem::path& persistentData, const std::string& pageId);

    std::string EncodeJpeg() const;
    // The page fitted into kThumbnailWidth x kThumbnailHeight (its aspect kept, centred on white),
    // each thumbnail pixel the mean of the page pixels under it, the outline blended over them.
    std::string EncodeThumbnail() const;
};

}  // namespace games::coloringbook
