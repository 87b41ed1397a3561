/*
 * Reads a named list of NPC placements from JSON. Read checks the outer fields and passes each
 * entry to ReadNPC, whose errors it rethrows with the entry's index, so the list is returned only
 * when every entry was valid.
 */
#include "games/voxel/content/NPCListReader.h"

#include <exception>
#include <string>

namespace games::voxel {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw platform::JsonError(what); }

NPCTemplate ReadNPC(const platform::Json& npc) {
    NPCTemplate made;
    made.prefab = platform::Require<std::string>(npc, "prefab");
    if (made.prefab.empty()) Fail("the prefab is empty");
    const platform::Json position = platform::Require<platform::Json>(npc, "position");
    if (!position.is_array() || position.size() != 3) Fail("'position' is not a list of 3 numbers");
    for (int axis = 0; axis < 3; ++axis) made.position[axis] = platform::ReadFloat(position[static_cast<size_t>(axis)]);
    // Yaw is optional: without the key, the value NPCTemplate starts with stays.
    if (const platform::Json* yaw = platform::json_detail::Find(npc, "yaw")) made.yaw = platform::ReadFloat(*yaw);
    return made;
}

}  // namespace

std::shared_ptr<NPCsData> NPCListReader::Read(const platform::Json& json) {
    auto list = std::make_shared<NPCsData>(platform::Require<std::string>(json, "name"));
    if (list->Name().empty()) Fail("the NPC list's name is empty");
    const platform::Json npcs = platform::Require<platform::Json>(json, "npcs");
    if (!npcs.is_array()) Fail("'npcs' is not a list");
    for (size_t i = 0; i < npcs.size(); ++i) {
        // Catching std::exception also covers errors thrown by the JSON helpers. An empty prefab
        // in the third entry is reported as "NPC 2: the prefab is empty".
        try {
            list->_npcs.push_back(ReadNPC(npcs[i]));
        } catch (const std::exception& error) {
            Fail("NPC " + std::to_string(i) + ": " + error.what());
        }
    }
    return list;
}

}  // namespace games::voxel
