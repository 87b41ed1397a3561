/*
 * Turns a free-build world's terrain JSON into settings, and those settings into a generator
 * component on a game object. Parse does the checking and throws a JsonError that starts with "the
 * terrain: "; AddGenerator then relies on the values it finds, choosing the component class by the
 * enum and copying the fields the generators have in common.
 */
#include "games/voxel/content/VoxelTerrainSettings.h"

#include <array>
#include <utility>
#include <vector>

#include "games/voxel/terrain/FlatLandTerrainGenerator.h"
#include "games/voxel/terrain/IsleTerrainGenerator.h"
#include "games/voxel/terrain/PlaneTerrainGenerator.h"
#include "games/voxel/terrain/SquareBlockTerrainGenerator.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"

namespace games::voxel {
namespace {

using Generator = VoxelTerrainSettings::Generator;

// The names as the JSON spells them, case included. A new generator needs a row here, a case in
// AddGenerator and, if it uses a curve, a place in Parse's curve condition.
constexpr std::array<std::pair<const char*, Generator>, 4> kGenerators{
    {{"Isle", Generator::Isle}, {"FlatLand", Generator::FlatLand}, {"SquareBlock", Generator::SquareBlock}, {"Plane", Generator::Plane}}};

[[noreturn]] void Fail(const std::string& what) { throw platform::JsonError("the terrain: " + what); }

// Builds one keyframe per pair in the order given, with the keyframe's last two fields at zero:
// [[0, 2], [1, 8]] gives two keys, value 2 at time 0 and 8 at time 1. An empty list is refused.
platform::AnimationCurve Curve(const platform::Json& keys) {
    if (!keys.is_array() || keys.empty()) Fail("'curve' is not a list of [time, value] keys");
    std::vector<platform::Keyframe> frames;
    for (const platform::Json& key : keys) {
        if (!key.is_array() || key.size() != 2) Fail("a key of 'curve' is not [time, value]");
        frames.push_back({platform::ReadFloat(key[0]), platform::ReadFloat(key[1]), 0.0f, 0.0f});
    }
    return platform::AnimationCurve(std::move(frames));
}

// Serves the generator classes that have a _terrainCurve; the others are added directly in
// AddGenerator.
template <class T>
T& AddCurved(platform::GameObject& object, const platform::AnimationCurve& curve) {
    T& generator = object.AddComponent<T>();
    generator._terrainCurve = curve;
    return generator;
}

}  // namespace

VoxelTerrainSettings VoxelTerrainSettings::Parse(const platform::Json& json) {
    VoxelTerrainSettings settings;
    const std::string name = platform::Require<std::string>(json, "generator");
    bool known = false;
    // The names differ, so at most one row matches and running through the rest changes nothing.
    for (const auto& [generatorName, generator] : kGenerators) {
        if (name != generatorName) continue;
        settings.generator = generator;
        known = true;
    }
    if (!known) Fail("'" + name + "' is no generator");
    settings.seed = platform::Require<std::string>(json, "seed");
    settings.dirtHeight = platform::Require<int>(json, "dirtHeight");
    settings.waterHeight = platform::Require<int>(json, "waterHeight");
    settings.createProps = platform::ValueOr<bool>(json, "createProps", true);
    // The curve is required for these two only. For SquareBlock and Plane a "curve" key is not
    // even looked at, and the member stays default.
    if (settings.generator == Generator::Isle || settings.generator == Generator::FlatLand)
        settings.curve = Curve(platform::Require<platform::Json>(json, "curve"));
    return settings;
}

TerrainGenerator& VoxelTerrainSettings::AddGenerator(platform::GameObject& object) const {
    TerrainGenerator* added = nullptr;
    // Has a case for each enumerator, and added is dereferenced right after, so an enumerator
    // without a case would mean a null pointer there.
    switch (generator) {
        case Generator::Isle:
            added = &AddCurved<IsleTerrainGenerator>(object, curve);
            break;
        case Generator::FlatLand:
            added = &AddCurved<FlatLandTerrainGenerator>(object, curve);
            break;
        case Generator::SquareBlock:
            added = &object.AddComponent<SquareBlockTerrainGenerator>();
            break;
        case Generator::Plane:
            added = &object.AddComponent<PlaneTerrainGenerator>();
            break;
    }
    added->_seed = seed;
    added->_dirtHeight = dirtHeight;
    added->_waterHeight = waterHeight;
    added->_createProps = createProps;
    return *added;
}

}  // namespace games::voxel
