#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tools {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Packs the content sources (ContentSources.json and the files it names) into a streaming-assets
// folder: one bundle file per bundle, the catalog, the bundle configs generated from the catalog
// (one per label, its references in the catalog's order) and the data files the library reads at
// start-up. Throws PackError naming what is wrong; nothing is written then.
//
// An entry that is not a scene names where its bytes come from, one of:
//   "file": a path in the content folder, copied as it is;
//   "svg": a path in the clip-art folder ("clipArtFolder" at the top of the sources) for a texture,
//          rasterized to a "size" x "size" PNG (see ClipArtRasterizer; "trim": true fits the drawn
//          part instead of the page), stored at "<address>.png";
//   "blockatlas": {"tileSize": n} for a texture, the voxel block atlas (see BlockAtlas), stored at
//          "<address>.png";
//   "blockicon": {"blocks": definitions file, "block": type name, "size": n} for a texture, a palette
//          icon of that block (see BlockIcon), stored at "<address>.png";
//   "tone": a Tone for an audio entry, synthesized to a WAV, stored at "<address>.wav";
//   "faces": for a font, its face files in fallback order (absolute paths or in the content folder),
//            copied to "fonts/<file name>", with the font's description at "<address>.font.json".
class ContentPacker {
public:
    static constexpr const char* kSourcesFile = "ContentSources.json";
    static constexpr const char* kCatalogFile = "catalog.json";
    static constexpr const char* kBundleConfigsFile = "BundleConfigs.json";
    static constexpr const char* kBundlesFolder = "bundles";

    static void Pack(const std::filesystem::path& contentFolder, const std::filesystem::path& outputFolder);
};

}  // namespace tools
