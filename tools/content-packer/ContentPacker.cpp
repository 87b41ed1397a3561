/*
 * Builds asset bundles, their catalog and the label configs from one JSON source list. Pack works
 * in stages: PlanBundle validates the entries and records for each file a function that makes its
 * bytes, MakeFiles runs those functions on several threads, and Archive joins the bytes into
 * bundles with size and checksum. The finished catalog is parsed back and the configs are derived
 * from that parsed form and checked against it. Output is written only after all of this has
 * succeeded, so a bad entry leaves the output folder untouched.
 */
#include "tools/content-packer/ContentPacker.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"
#include "tools/content-packer/BlockAtlas.h"
#include "tools/content-packer/BlockIcon.h"
#include "tools/content-packer/ClipArtRasterizer.h"
#include "tools/content-packer/LineArt.h"
#include "tools/content-packer/ParallelJobs.h"
#include "tools/content-packer/PianoNote.h"
#include "tools/content-packer/Tone.h"
#include "tools/content-packer/ToneSynthesizer.h"

namespace tools {
namespace {

using platform::Json;
namespace fs = std::filesystem;

// The data files the library reads at start-up, copied as they are.
constexpr const char* kStartupFiles[] = {"GameConfigs.json"};
// The folder svg paths are relative to; a relative one is taken from the content folder.
constexpr const char* kClipArtFolderKey = "clipArtFolder";
// The folder of a bundle that font entries copy their face files to.
constexpr const char* kFacesFolder = "fonts";
// Conversions run side by side on at most this many threads.
constexpr unsigned kMaxThreads = 6;

std::string ReadSource(const fs::path& file) {
    std::optional<std::string> bytes = platform::ReadWholeFile(file);
    if (!bytes) throw PackError("cannot read '" + file.string() + "'");
    return std::move(*bytes);
}

// Without a "name" the address supplies one, minus folders and last extension: "ui/icons/star.png"
// becomes "star".
std::string NameOf(const Json& entry, const std::string& address) {
    if (entry.contains("name")) return platform::Require<std::string>(entry, "name");
    return fs::path(address).stem().string();
}

// A file of a bundle and how its bytes are made.
struct BundleFile {
    // Relative to the bundle's root. It is the key in the archive, and for an entry's first file
    // also the "path" in the catalog.
    std::string path;
    std::string address;  // the entry it is for
    std::string source;   // what it is made from, so two entries may share one copied file
    // Runs later on a worker thread, so it holds copies of its settings; only the clip-art
    // rasterizer is held by reference.
    std::function<std::string()> make;
    // Empty until MakeFiles has run; Archive must not be called before that.
    std::string bytes;
};

struct PlannedBundle {
    std::string id;
    // Only selects the load path written to the catalog; a remote bundle is made and written like
    // the others.
    bool remote = false;
    // Passed through to the catalog as given; the parse at the end of Pack is the first to look at
    // it.
    Json dependencies;
    std::vector<BundleFile> files;
};

// Must stay alive and in place until MakeFiles is done, because the svg entries' functions refer
// to the rasterizer stored in it.
struct PackSources {
    fs::path contentFolder;
    std::optional<ClipArtRasterizer> clipArt;
};

// Returns the error instead of throwing it, so the `throw` stays visible at the call.
PackError EntryError(const std::string& address, const std::string& what) { return PackError("the entry '" + address + "': " + what); }

// A coloring page's outline or region picture from a drawing: the drawing fitted into the height
// `size`, centred on a white 4:3 page.
std::function<std::string()> PlanLineArt(const ClipArtRasterizer& clipArt, const std::string& svg, int size, const std::string& part) {
    // Checked while planning, so a wrong value is reported before any conversion starts.
    if (part != "outline" && part != "regions") throw PackError("'lineart' is 'outline' or 'regions', not '" + part + "'");
    return [&clipArt, svg, size, part] {
        const std::shared_ptr<platform::Texture2D> drawing = platform::Texture2D::Decode(clipArt.Rasterize(svg, size, true), svg);
        if (!drawing) throw PackError("the drawing '" + svg + "' did not rasterize");
        // Page width in whole pixels: 900 gives 1200, and 1024 gives 4096 / 3 = 1365. PlanFile has
        // already limited the size, so the product cannot overflow.
        const std::shared_ptr<platform::Texture2D> page = LineArt::OnPage(*drawing, size * 4 / 3);
        return (part == "outline" ? LineArt::Outline(*page) : LineArt::Regions(*page))->EncodeToPNG();
    };
}

// Checks only the shape of the value; whether the tile lies in the atlas is left to
// BlockIcon::Draw. A null value is not an array and is refused too.
glm::ivec2 TileOf(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
        throw PackError(what + " is not a tile [column, row]");
    return {value[0].get<int>(), value[1].get<int>()};
}

// A block's palette icon, drawn from the atlas tiles its definition names: "blocks" (the block
// definitions in the content folder), "block" (a type name there), "size".
std::function<std::string()> PlanBlockIcon(const Json& icon, const PackSources& sources) {
    const std::string blocksFile = platform::Require<std::string>(icon, "blocks");
    const std::string block = platform::Require<std::string>(icon, "block");
    const int size = platform::Require<int>(icon, "size");
    // Read and parsed during planning, once per icon entry, so a missing file or an unknown block
    // fails before any job runs.
    const Json blocks = platform::ParseJson(ReadSource(sources.contentFolder / blocksFile));
    for (const Json& definition : platform::Require<Json>(blocks, "blocks")) {
        // The first definition with the type wins; later ones with the same type are not looked
        // at.
        if (platform::Require<std::string>(definition, "type") != block) continue;
        // "tile" stands in for whichever of "top" and "sides" is absent. With {"tile": [2, 3],
        // "top": [0, 1]} the top is (0, 1) and the sides are (2, 3). If a side has neither, TileOf
        // receives null and throws.
        const Json all = platform::ValueOr<Json>(definition, "tile", Json());
        const glm::ivec2 top = TileOf(platform::ValueOr<Json>(definition, "top", all), "the top of '" + block + "'");
        const glm::ivec2 sides = TileOf(platform::ValueOr<Json>(definition, "sides", all), "the sides of '" + block + "'");
        // The function holds only tile positions and the size. Each icon job draws its own atlas,
        // so jobs share no picture.
        return [top, sides, size] { return BlockIcon::Draw(*BlockAtlas::Draw(BlockAtlas::kTexels), top, sides, size)->EncodeToPNG(); };
    }
    throw PackError("'" + blocksFile + "' defines no block '" + block + "'");
}

// The entry's file: copied ("file"), rasterized from clip art ("svg", textures), drawn ("blockatlas" and
// "blockicon", textures) or synthesized ("tone" or "piano", audio).
BundleFile PlanFile(const Json& entry, const std::string& address, const std::string& type, const PackSources& sources) {
    // Counts how many kinds of origin the entry names. Both 0 and 2 or more are refused, which
    // lets the branches below test one key at a time without caring about precedence.
    const int kinds = static_cast<int>(entry.contains("file")) + static_cast<int>(entry.contains("svg")) +
                      static_cast<int>(entry.contains("tone")) + static_cast<int>(entry.contains("piano")) +
                      static_cast<int>(entry.contains("blockatlas")) + static_cast<int>(entry.contains("blockicon"));
    if (kinds != 1) throw PackError("it needs exactly one of 'file', 'svg', 'tone', 'piano', 'blockatlas' and 'blockicon'");
    if (entry.contains("blockatlas") || entry.contains("blockicon")) {
        if (type != "texture") throw PackError("only a texture is drawn as blocks");
        if (entry.contains("blockicon")) return {address + ".png", address, address, PlanBlockIcon(entry.at("blockicon"), sources), {}};
        const int tileSize = platform::Require<int>(entry.at("blockatlas"), "tileSize");
        // A made file uses its address as its source. Addresses are unique, so two made files that
        // land on the same path are reported as a conflict in PlanBundle and not merged.
        return {address + ".png", address, address, [tileSize] { return BlockAtlas::Draw(tileSize)->EncodeToPNG(); }, {}};
    }
    if (entry.contains("file")) {
        const std::string file = platform::Require<std::string>(entry, "file");
        const fs::path source = sources.contentFolder / file;
        // The path is kept as written, subfolders included. Two entries that name the same file
        // get an equal path and source, so the bundle stores it once.
        return {file, address, "file " + file, [source] { return ReadSource(source); }, {}};
    }
    if (entry.contains("svg")) {
        if (type != "texture") throw PackError("only a texture is made from an svg");
        if (!sources.clipArt) throw PackError("an svg needs the clip-art folder, and ContentSources.json gives no 'clipArtFolder'");
        const std::string svg = platform::Require<std::string>(entry, "svg");
        const int size = platform::Require<int>(entry, "size");
        const bool trim = platform::ValueOr<bool>(entry, "trim", false);
        // Rasterize checks this as well, but here the error comes before any work starts, and
        // PlanLineArt can rely on the range for its page width.
        if (size < 1 || size > ClipArtRasterizer::kMaxSize) {
            throw PackError("the size " + std::to_string(size) + " is not within 1.." + std::to_string(ClipArtRasterizer::kMaxSize));
        }
        // Refers to the object inside `sources`, not to a copy; the functions returned below keep
        // using it on the worker threads.
        const ClipArtRasterizer& clipArt = *sources.clipArt;
        if (entry.contains("lineart")) {
            return {
                address + ".png", address, address, PlanLineArt(clipArt, svg, size, platform::Require<std::string>(entry, "lineart")), {}};
        }
        return {address + ".png", address, address, [&clipArt, svg, size, trim] { return clipArt.Rasterize(svg, size, trim); }, {}};
    }
    if (entry.contains("piano")) {
        if (type != "audio") throw PackError("only audio is made from a piano note");
        // Parsed now so that a malformed note fails in planning; the function keeps the parsed
        // copy.
        const PianoNote note = PianoNote::Parse(entry.at("piano"));
        return {address + ".wav", address, address, [note] { return PianoNoteSynthesizer::Synthesize(note); }, {}};
    }
    // Only "tone" can be left here, since exactly one kind is present and the others have
    // returned.
    if (type != "audio") throw PackError("only audio is made from a tone");
    const Tone tone = Tone::Parse(entry.at("tone"));
    return {address + ".wav", address, address, [tone] { return ToneSynthesizer::Synthesize(tone); }, {}};
}

// A font: its description at "<address>.font.json", naming its faces in order, and each face file
// ("faces": paths absolute or in the content folder) copied to "fonts/<file name>", so the fonts of a
// bundle share a face.
std::vector<BundleFile> PlanFont(const Json& entry, const std::string& address, const PackSources& sources) {
    // PlanFile's count of kinds is never reached for fonts, so the other keys are refused here.
    for (const char* kind : {"file", "svg", "tone", "piano", "blockatlas", "blockicon"}) {
        if (entry.contains(kind)) throw PackError("a font is made from its 'faces' only");
    }
    const Json faces = platform::Require<Json>(entry, "faces");
    if (!faces.is_array() || faces.empty()) throw PackError("'faces' needs a list of at least one font file");
    // The first slot is reserved for the description, which can be written only once the face
    // paths are known. It must stay first because PlanBundle takes the catalog path from the front
    // file.
    std::vector<BundleFile> files(1);
    Json paths = Json::array();
    for (const Json& face : faces) {
        if (!face.is_string()) throw PackError("'faces' holds a value that is not a path");
        // Joining with an absolute path replaces the left side, so an absolute face path is used
        // as it is.
        const fs::path source = sources.contentFolder / face.get<std::string>();
        // Folders are dropped: "latin/Body.ttf" becomes "fonts/Body.ttf". Two different files with
        // the same name therefore meet at one path, which PlanBundle reports.
        const std::string path = std::string(kFacesFolder) + "/" + source.filename().string();
        paths.push_back(path);
        // The full source path marks the origin, so fonts that name the same face share one copy.
        files.push_back({path, address, "file " + source.string(), [source] { return ReadSource(source); }, {}});
    }
    const std::string description = platform::DumpJson(Json{{platform::AssetLoader::kFontFacesKey, std::move(paths)}}, 2);
    files.front() = {address + ".font.json", address, address, [description] { return description; }, {}};
    return files;
}

// The files of an entry that is not a scene, its own first.
std::vector<BundleFile> PlanFiles(const Json& entry, const std::string& address, const std::string& type, const PackSources& sources) {
    if (type == "font") return PlanFont(entry, address, sources);
    std::vector<BundleFile> files;
    files.push_back(PlanFile(entry, address, type, sources));
    return files;
}

// One bundle: its entries into the catalog, the files they need into the plan.
PlannedBundle PlanBundle(const Json& source, const PackSources& sources, Json& catalogEntries, std::set<std::string>& addresses,
                         std::map<std::string, std::string>& assetNames) {
    PlannedBundle bundle;
    bundle.id = platform::Require<std::string>(source, "id");
    bundle.remote = platform::ValueOr<bool>(source, "remote", false);
    bundle.dependencies = platform::ValueOr<Json>(source, "dependencies", Json::array());
    // Starts empty for each bundle, so different bundles may hold different files at the same
    // path.
    std::map<std::string, std::string> sourceOfPath;
    for (const Json& entry : platform::Require<Json>(source, "entries")) {
        const std::string address = platform::Require<std::string>(entry, "address");
        // The set is shared by all bundles, which makes an address unique across the whole
        // catalog. It stands outside the `try` because the message already names the address.
        if (!addresses.insert(address).second) throw PackError("the address '" + address + "' is listed twice");
        try {
            const std::string type = platform::Require<std::string>(entry, "type");
            Json packed = {{"address", address},
                           {"labels", platform::ValueOr<Json>(entry, "labels", Json::array())},
                           {"type", type},
                           {"bundle", bundle.id}};
            if (type == "scene") {
                // A scene adds no file to the bundle; its path is simply its address.
                packed["path"] = address;
            } else {
                std::vector<BundleFile> files = PlanFiles(entry, address, type, sources);
                packed["path"] = files.front().path;
                if (type == "data") packed["dataType"] = platform::Require<std::string>(entry, "dataType");
                for (BundleFile& file : files) {
                    // `emplace` keeps an existing record. A new path is stored, a known path with
                    // the same source is skipped, and a known path with another source is an
                    // error. Two fonts that both list "Body.ttf" from one folder add it once.
                    const auto [known, added] = sourceOfPath.emplace(file.path, file.source);
                    if (added) {
                        bundle.files.push_back(std::move(file));
                    } else if (known->second != file.source) {
                        throw PackError("the bundle '" + bundle.id + "' already holds another file at '" + file.path + "'");
                    }
                }
            }
            // Recorded for scenes too, because BundleConfigs looks up a name for every location.
            assetNames[address] = NameOf(entry, address);
            catalogEntries.push_back(std::move(packed));
        } catch (const platform::JsonError& bad) {
            // Puts the address in front of the message and turns the JSON error into a PackError.
            // Pack's own JsonError handler is then left with errors outside single entries, such
            // as a bundle without an "id".
            throw EntryError(address, bad.what());
        } catch (const PackError& bad) {
            throw EntryError(address, bad.what());
        }
    }
    return bundle;
}

// Reads, rasterizes and synthesizes every file on a few threads.
void MakeFiles(std::vector<PlannedBundle>& bundles) {
    // Each job refers to one file and writes only that file's bytes, so no lock is needed. The
    // bundle and file vectors must not grow or move while jobs run, or the references would
    // dangle.
    std::vector<std::function<void()>> jobs;
    for (PlannedBundle& bundle : bundles) {
        for (BundleFile& file : bundle.files) {
            jobs.emplace_back([&file] {
                try {
                    file.bytes = file.make();
                } catch (const std::exception& bad) {
                    // The job knows which entry it serves, so the address is added here, where a
                    // failure on a worker thread could otherwise not be traced to its entry.
                    throw EntryError(file.address, bad.what());
                }
            });
        }
    }
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1,
    // and 16 into 6.
    ParallelJobs::Run(jobs, std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
}

struct PackedBundle {
    Json catalogBundle;
    std::string bytes;
};

PackedBundle Archive(const PlannedBundle& planned) {
    std::map<std::string, std::string> files;
    // The map orders files by path, so what the archive receives does not depend on the order of
    // the entries. PlanBundle has already made the paths unique.
    for (const BundleFile& file : planned.files) files[file.path] = file.bytes;
    PackedBundle bundle;
    bundle.bytes = platform::BundleArchive::Write(files);
    const std::string fileName = planned.id + ".bundle";
    // Size and checksum are taken from the finished archive, the same bytes that Pack writes. The
    // braces in the load path are written literally: a local bundle "core" gets
    // "{StreamingAssets}/bundles/core.bundle".
    bundle.catalogBundle = {{"id", planned.id},
                            {"loadPath", (planned.remote ? "{RemoteLoadPath.Url}/" : "{StreamingAssets}/bundles/") + fileName},
                            {"size", bundle.bytes.size()},
                            {"crc", platform::Crc32(bundle.bytes)},
                            {"dependencies", planned.dependencies}};
    return bundle;
}

// One config per label, its references in the order the catalog returns the label's locations.
Json BundleConfigs(const platform::ContentCatalog& catalog, const std::map<std::string, std::string>& assetNames) {
    // Labels keep the order of first appearance: entries labelled [a, b] and [b, c] give a, b, c.
    // A set would sort them instead.
    std::vector<std::string> labels;
    for (const auto& entry : catalog.Entries()) {
        for (const std::string& label : entry.labels) {
            if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
        }
    }
    Json configs = Json::array();
    for (const std::string& label : labels) {
        Json references = Json::array();
        // Asking the catalog itself, not the source list, gives the references the order that
        // CheckConfigOrder requires.
        for (const platform::ResourceLocation& location : catalog.Locate(label)) {
            references.push_back({{"address", location.primaryKey},
                                  {"assetName", assetNames.at(location.primaryKey)},
                                  {"isSceneAsset", location.type == platform::ContentType::Scene}});
        }
        configs.push_back({{"label", label}, {"providerType", 0}, {"assetReferences", std::move(references)}});
    }
    return Json{{"bundleConfigs", std::move(configs)}};
}

// The pairing by position only holds when every config lists the label's locations in catalog order.
void CheckConfigOrder(const platform::ContentCatalog& catalog, const Json& configs) {
    for (const Json& config : configs.at("bundleConfigs")) {
        const std::string label = config.at("label").get<std::string>();
        const auto locations = catalog.Locate(label);
        const Json& references = config.at("assetReferences");
        // Comparing the counts first keeps the index below within the references.
        if (references.size() != locations.size())
            throw PackError("the config of '" + label + "' does not list every location of its label");
        for (size_t i = 0; i < locations.size(); ++i) {
            if (references[i].at("address").get<std::string>() != locations[i].primaryKey) {
                throw PackError("the config of '" + label + "' lists its references out of the catalog's order at " + std::to_string(i));
            }
        }
    }
}

// Throws at the first failure; files written earlier in the run stay in place.
void Write(const fs::path& file, const std::string& bytes) {
    if (!platform::WriteFileAtomically(file, bytes)) throw PackError("cannot write '" + file.string() + "'");
}

}  // namespace

void ContentPacker::Pack(const fs::path& contentFolder, const fs::path& outputFolder) {
    std::string error;
    const std::optional<Json> sources = platform::TryParseJson(ReadSource(contentFolder / kSourcesFile), &error);
    if (!sources) throw PackError(std::string(kSourcesFile) + " is malformed: " + error);

    Json catalogJson;
    // Declared before `planned`, so it is destroyed after the functions that refer to its
    // rasterizer.
    PackSources packSources{contentFolder, std::nullopt};
    std::vector<PlannedBundle> planned;
    std::map<std::string, std::string> assetNames;
    try {
        // "bundles" and "entries" start as empty arrays: PlanBundle appends to the latter through
        // a reference, and the archive loop fills the former.
        catalogJson = {{"id", platform::Require<std::string>(*sources, "catalog")}, {"bundles", Json::array()}, {"entries", Json::array()}};
        if (sources->contains("remoteCatalogPath"))
            catalogJson["remoteCatalogPath"] = platform::Require<std::string>(*sources, "remoteCatalogPath");
        if (sources->contains(kClipArtFolderKey)) {
            // Joined like other source paths, so an absolute folder replaces the content folder.
            // Without this key the rasterizer stays unset and svg entries are refused. It must be
            // set before the first bundle is planned.
            packSources.clipArt.emplace(contentFolder / platform::Require<std::string>(*sources, kClipArtFolderKey));
        }
        std::set<std::string> addresses;
        for (const Json& source : platform::Require<Json>(*sources, "bundles")) {
            planned.push_back(PlanBundle(source, packSources, catalogJson["entries"], addresses, assetNames));
        }
    } catch (const platform::JsonError& bad) {
        throw PackError(std::string(kSourcesFile) + ": " + bad.what());
    }
    // Needs the complete plan, and must finish before Archive copies the bytes.
    MakeFiles(planned);
    std::vector<PackedBundle> bundles;
    for (const PlannedBundle& bundle : planned) {
        bundles.push_back(Archive(bundle));
        catalogJson["bundles"].push_back(bundles.back().catalogBundle);
    }

    platform::ContentCatalog catalog;
    try {
        // Parses the same JSON that is written below, so a catalog the library's parser rejects
        // stops the run before any file is written.
        catalog = platform::ContentCatalog::Parse(platform::DumpJson(catalogJson));
    } catch (const std::exception& bad) {
        throw PackError(std::string("the packed catalog does not check: ") + bad.what());
    }
    const Json configs = BundleConfigs(catalog, assetNames);
    CheckConfigOrder(catalog, configs);

    // Collects every output in memory first. The start-up files are read in this step as well, so
    // a missing one still fails before the first write.
    std::vector<std::pair<fs::path, std::string>> outputs;
    for (const PackedBundle& bundle : bundles) {
        outputs.emplace_back(outputFolder / kBundlesFolder / (bundle.catalogBundle.at("id").get<std::string>() + ".bundle"), bundle.bytes);
    }
    // Bundles come before the catalog in the list, so if writing a bundle fails, the new catalog
    // that refers to it is not written.
    outputs.emplace_back(outputFolder / kCatalogFile, platform::DumpJson(catalogJson, 2));
    outputs.emplace_back(outputFolder / kBundleConfigsFile, platform::DumpJson(configs, 2));
    for (const char* file : kStartupFiles) outputs.emplace_back(outputFolder / file, ReadSource(contentFolder / file));
    for (const auto& [file, bytes] : outputs) Write(file, bytes);
}

}  // namespace tools
