#pragma once

#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/input/VoxelInputEvents.h"
#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/World.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/ui/Canvas.h"

namespace games::voxel::testing {

// What the player's block tools work with: a camera tagged "MainCamera", the ring on a canvas and a
// touch area.
struct SkillsParts {
    platform::Camera* camera = nullptr;
    LongPressFeedBackController* ring = nullptr;
    VoxelInputEvents* events = nullptr;
};

inline SkillsParts MakeSkillsParts() {
    SkillsParts parts;
    platform::GameObject& eye = platform::GameObject::Create("Eye");
    eye.AddComponent<gamesframework::TBTag>().tagTB = CharacterSkills::mainCameraTag;
    parts.camera = &eye.AddComponent<platform::Camera>();
    platform::GameObject& canvas = platform::GameObject::Create("Canvas");
    canvas.AddRectTransform();
    canvas.AddComponent<platform::Canvas>();
    parts.ring = &BuildLongPressRing(canvas, {});
    parts.events = &platform::GameObject::Create("TouchArea").AddComponent<VoxelInputEvents>();
    return parts;
}

// The skills on their player object get the world, a tool node under it, the face marker, the parts
// and the palette.
inline void Equip(CharacterSkills& skills, World& world, const SkillsParts& parts, ToolSelectionController& palette) {
    skills.Init(world);
    skills._characterToolNode = &skills.GetGameObject().AddChild("ToolNode").GetTransform();
    skills._faceMarker = &platform::Instantiate(VoxelPrefabs::kFaceMarker);
    skills._characterEvents = parts.events;
    skills._longPressFeedBackController = parts.ring;
    skills._toolSelectionController = &palette;
}

// Every chunk meshed into a chunk object at its place, with its collider.
inline void MeshEveryChunk(World& world) {
    const Vector3i counts = world.ChunkCounts();
    for (int z = 0; z < counts.z; ++z) {
        for (int y = 0; y < counts.y; ++y) {
            for (int x = 0; x < counts.x; ++x) {
                platform::GameObject& object = platform::GameObject::Create("Chunk");
                object.GetTransform().SetPosition(glm::vec3(x, y, z) * static_cast<float>(Chunk::Size));
                world.CreateChunkMesh(x, y, z, object.AddComponent<ChunkObject>());
            }
        }
    }
}

}  // namespace games::voxel::testing
