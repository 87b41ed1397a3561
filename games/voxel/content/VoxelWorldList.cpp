/*
 * Reads the list of shipped worlds from JSON and the files it names. VoxelWorldList::Read walks
 * the array and hands each object to one WorldReader, which builds the world data, its materials
 * and its icon, calling Drawing for the coloring kind and the terrain parser for the free-build
 * kind. The reader is shared by the worlds of one list so that block lists and the atlas are not
 * loaded again for each. A single bad world fails the whole list, with its index put in front of
 * the message.
 */
#include "games/voxel/content/VoxelWorldList.h"

#include <map>
#include <set>
#include <utility>

#include "games/voxel/content/BlockBaseListReader.h"
#include "games/voxel/content/ColoringModel.h"
#include "games/voxel/content/NPCListReader.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/effects/Skydome.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/world/BlockTypeNames.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"

namespace games::voxel {
namespace {

using BundleFile = std::function<std::string(const std::string&)>;

[[noreturn]] void Fail(const std::string& what) { throw platform::JsonError(what); }

// n floats under key, or the fallback when the key is absent.
template <int n>
glm::vec<n, float> Floats(const platform::Json& object, const char* key, std::optional<glm::vec<n, float>> fallback = std::nullopt) {
    // The fallback covers an absent key only; a key that is present but malformed still throws.
    // With n = 3, [1, 2] is refused and not padded.
    const platform::Json* value = platform::json_detail::Find(object, key);
    if (value == nullptr) {
        if (fallback) return *fallback;
        // Has to throw, as value is null here and is dereferenced below.
        platform::json_detail::ThrowMissing(key);
    }
    if (!value->is_array() || value->size() != n) Fail("'" + std::string(key) + "' is not a list of " + std::to_string(n) + " numbers");
    glm::vec<n, float> result;
    for (int i = 0; i < n; ++i) result[i] = platform::ReadFloat((*value)[i]);
    return result;
}

// Decodes the file's bytes into a texture and wraps it in a sprite. The file name serves as the
// texture's name argument and, if decoding gives null, in the error.
std::shared_ptr<platform::Sprite> Picture(const std::string& file, const BundleFile& bundleFile) {
    std::shared_ptr<platform::Texture2D> texture = platform::Texture2D::Decode(bundleFile(file), file);
    if (!texture) Fail("'" + file + "' is not a picture");
    return platform::Sprite::Create(std::move(texture));
}

// Keeps the items in file order. An unknown block type or an unreadable icon stops the reading
// instead of skipping the item.
std::shared_ptr<const BlockSelectionData> Palette(const platform::Json& items, const BundleFile& bundleFile) {
    if (!items.is_array()) Fail("'palette' is not a list");
    auto palette = std::make_shared<BlockSelectionData>();
    for (const platform::Json& item : items) {
        const std::string name = platform::Require<std::string>(item, "type");
        const std::optional<BlockType> type = gamesframework::FindEnumValue<BlockType>(name, false);
        if (!type) Fail("the palette names '" + name + "', which is no block type");
        palette->_listOfItems.push_back({*type, Picture(platform::Require<std::string>(item, "icon"), bundleFile)});
    }
    return palette;
}

Vector3i WorldSize(const platform::Json& world) {
    const platform::Json size = platform::Require<platform::Json>(world, "worldSize");
    // An axis that is not a whole number becomes 0, which the range check below rejects, so wrong
    // type and wrong size share one message. [4, 2, 4] passes, while [4, 2.5, 4] turns into (4, 0,
    // 4) and fails, as does an axis of 33.
    const auto chunks = [](const platform::Json& axis) { return axis.is_number_integer() ? axis.get<int>() : 0; };
    const Vector3i result = size.is_array() && size.size() == 3 ? Vector3i(chunks(size[0]), chunks(size[1]), chunks(size[2])) : Vector3i();
    for (const int axis : {result.x, result.y, result.z}) {
        if (axis < 1 || axis > VoxelWorldList::kMaxChunks)
            Fail("'worldSize' is not three whole numbers of chunks 1.." + std::to_string(VoxelWorldList::kMaxChunks));
    }
    return result;
}

// Builds the part of a coloring world that a free-build world lacks; WorldReader::Read fills in
// the common fields afterwards, through the base pointer returned here.
std::shared_ptr<WorldData> Drawing(const platform::Json& world) {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_drawingID = platform::Require<std::string>(world, "drawingId");
    drawing->_isVoxelPainter = platform::Require<bool>(world, "painter");
    drawing->_worldSize = WorldSize(world);
    const platform::Json colors = platform::Require<platform::Json>(world, "colors");
    if (!colors.is_array() || colors.empty() || colors.size() > 16) Fail("'colors' is not a list of 1..16 colours");
    for (size_t i = 0; i < colors.size(); ++i) {
        if (!colors[i].is_array() || colors[i].size() != 3) Fail("a colour is not [r, g, b]");
        ColorNumberPair pair;
        // Colour numbers start at 1 and follow the list order: the first colour is 1, the third is
        // 3. Reordering "colors" therefore renumbers the drawing.
        pair._number = static_cast<int32_t>(i) + 1;
        pair._color = {platform::ReadFloat(colors[i][0]), platform::ReadFloat(colors[i][1]), platform::ReadFloat(colors[i][2]), 1.0f};
        drawing->_colorNumberConfiguration.push_back(pair);
    }
    const ColoringModel model = ColoringModel::Parse(platform::Require<platform::Json>(world, "model"));
    // Uses the drawing id and the world size, so both must be set above. The layered model is
    // turned into the world file's content here, once, and kept as a text asset under the
    // drawing's id.
    drawing->_serializedWorldAsset = std::make_shared<platform::TextAsset>(drawing->_drawingID, model.WorldFile(drawing->_worldSize));
    drawing->_victoryCameraPosition = Floats<3>(world, "victoryCameraPosition");
    drawing->_victoryCameraRotation = Floats<3>(world, "victoryCameraRotation");
    drawing->_modelPivot = Floats<3>(world, "modelPivot");
    drawing->_pinchMinimumPoint = Floats<3>(world, "pinchMinimumPoint");
    drawing->_pinchMaximumPoint = Floats<3>(world, "pinchMaximumPoint");
    return drawing;
}

// Reads worlds one after another and keeps what they can share. It holds bundleFile by reference,
// so it must not outlive the call that made it.
class WorldReader {
public:
    explicit WorldReader(const BundleFile& bundleFile) : bundleFile_(bundleFile) {}

    VoxelWorldList::Entry Read(const platform::Json& world) {
        const std::string kind = platform::Require<std::string>(world, "kind");
        // Checked first, so that the comparisons further down can treat the kind as one of two
        // values.
        if (kind != "FreeBuild" && kind != "Coloring") Fail("the kind '" + kind + "' is neither 'FreeBuild' nor 'Coloring'");
        VoxelWorldList::Entry entry;
        // For a coloring world the pointer refers to a VoxelColoringColorNumberData, which the
        // dynamic_cast below finds again.
        std::shared_ptr<WorldData> data = kind == "Coloring" ? Drawing(world) : std::make_shared<WorldData>();
        if (kind == "FreeBuild") entry.terrain = VoxelTerrainSettings::Parse(platform::Require<platform::Json>(world, "terrain"));
        data->_worldId = platform::Require<std::string>(world, "worldId");
        if (data->_worldId.empty()) Fail("the world id is empty");
        data->SetName(data->_worldId);
        data->_spawnPosition = Floats<3>(world, "spawnPosition");
        data->_spawnOrientation = Floats<3>(world, "spawnOrientation");
        // The object's own initial value is the fallback, so leaving the key out leaves the colour
        // as it was.
        data->_fogColor = Floats<4>(world, "fogColor", data->_fogColor);
        data->_characterToolAsset = platform::ValueOr<std::string>(world, "characterTool", "");
        data->_blockBaseListAsset = Blocks(platform::Require<std::string>(world, "blocks"));
        // Palette and NPCs are optional: without the key the asset stays unset, but a key with bad
        // content still throws.
        if (const platform::Json* palette = platform::json_detail::Find(world, "palette"))
            data->_blockSelectionAsset = Palette(*palette, bundleFile_);
        if (const platform::Json* npcs = platform::json_detail::Find(world, "npcs")) data->_npcAsset = NPCListReader::Read(*npcs);
        // Fetched for the first world and reused by later ones. If the fetch gives null, the next
        // world tries again.
        if (!atlas_) atlas_ = VoxelContent::BlockAtlas();
        data->_opaqueMaterialAsset = ChunkShaders::MakeOpaqueMaterial(atlas_);
        data->_transparentMaterialAsset = ChunkShaders::MakeWaterMaterial(atlas_);
        // Only drawings take the material for the numbers; for free-build data the cast gives
        // null.
        if (auto* drawing = dynamic_cast<VoxelColoringColorNumberData*>(data.get()))
            drawing->SetNumberMaterial(ChunkShaders::MakeNumberMaterial(atlas_));
        // The sky is made from the fog colour, so this has to come after fogColor is read.
        if (kind == "FreeBuild") data->_skydomeMaterialAsset = Skydome::MakeMaterial(data->_fogColor);
        entry.icon = Picture(platform::Require<std::string>(world, "icon"), bundleFile_);
        // From here on the data is held as const; anything still to be set on it belongs above
        // this line.
        entry.worldData = std::move(data);
        return entry;
    }

private:
    // Worlds that name one file share its list.
    std::shared_ptr<const BlockBaseList> Blocks(const std::string& file) {
        // try_emplace adds an empty slot for a new file name, which the next line fills. If
        // reading throws, the empty slot remains, which does no harm only because the error also
        // ends the whole list; skipping bad worlds instead would hand a null list to the next
        // world naming that file.
        auto [known, added] = blocks_.try_emplace(file);
        if (added) known->second = BlockBaseListReader::Read(platform::ParseJson(bundleFile_(file)));
        return known->second;
    }

    const BundleFile& bundleFile_;
    std::map<std::string, std::shared_ptr<const BlockBaseList>> blocks_;
    std::shared_ptr<platform::Texture2D> atlas_;  // the chunk materials' tiles
};

}  // namespace

// Searches in list order. The pointer refers into the worlds vector, so it is valid only while the
// list lives and its vector is not changed.
const VoxelWorldList::Entry* VoxelWorldList::Find(const std::string& worldId) const {
    for (const Entry& entry : worlds) {
        if (entry.worldData->WorldId() == worldId) return &entry;
    }
    return nullptr;
}

std::shared_ptr<platform::Asset> VoxelWorldList::Read(const platform::Json& json, const BundleFile& bundleFile) {
    const platform::Json worlds = platform::Require<platform::Json>(json, "worlds");
    if (!worlds.is_array()) Fail("'worlds' is not a list");
    auto list = std::make_shared<VoxelWorldList>();
    WorldReader reader(bundleFile);
    std::set<std::string> ids;
    for (size_t i = 0; i < worlds.size(); ++i) {
        const std::string what = "world " + std::to_string(i);
        // Whatever std::exception a world raises, including one from bundleFile, leaves as a
        // JsonError with the index in front, counted from 0: a fault in the second world reads
        // "world 1: ...".
        try {
            VoxelWorldList::Entry entry = reader.Read(worlds[i]);
            // Ids must be unique because Find returns the first match, which would hide a second
            // world. The check sits inside the try so that its message gets the index too.
            if (!ids.insert(entry.worldData->WorldId()).second) Fail("the id '" + entry.worldData->WorldId() + "' is listed twice");
            list->worlds.push_back(std::move(entry));
        } catch (const std::exception& error) {
            Fail(what + ": " + error.what());
        }
    }
    return list;
}

}  // namespace games::voxel
