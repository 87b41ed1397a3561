/*
 * Builds the animals from tables of bones and coloured boxes. Register runs each species function
 * once and stores the result in a recipe, which calls BuildNPC on the root of every object made
 * from it. BuildNPC adds the components and wires them to the body, while BuildModel makes the
 * bones, the skinned mesh and the rig. The animator's controller is made from that rig, so the
 * model has to come first. Part numbers tie it all together: a part's place in its list is also
 * its bone index and its path index.
 */
#include "games/voxel/npc/NPCPrefabs.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/npc/BlobShadow.h"
#include "games/voxel/npc/Follow.h"
#include "games/voxel/npc/ForceOffset.h"
#include "games/voxel/npc/Idle.h"
#include "games/voxel/npc/NPCAnimations.h"
#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/SkinnedBoxes.h"
#include "games/voxel/npc/Wander.h"
#include "games/voxel/rendering/NPCMeshRenderer.h"
#include "games/voxel/rendering/NPCShaders.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"

namespace games::voxel {
namespace {

using platform::Color;
using platform::GameObject;

constexpr int kModel = -1;  // the parent of the body bone
// BuildModel takes the rig's body and head from these places in the part list, and the boxes name
// their bones with them.
constexpr int kBody = 0;
constexpr int kHead = 1;

// One bone of the model. A parent has to stand before its children in the list, because BuildModel
// looks up the parent's object and path as it goes.
struct Part {
    const char* name;
    int parent;       // a part index, or kModel
    glm::vec3 pivot;  // in the parent's space
    // Puts the part into the rig's leg list; leading is read for such parts alone.
    bool leg = false;
    bool leading = false;
};

// One coloured box that moves rigidly with a single bone.
struct Box {
    int part;
    glm::vec3 offset;  // from the part's pivot
    glm::vec3 size;
    Color color;
};

// What sets one animal apart. The radius and height size the character controller and also place
// and scale the shadow; follows adds the Follow behaviour to the ones the body draws from.
struct Species {
    const char* prefab;
    const char* sound;
    float radius;
    float height;
    float walkSpeed;
    float stride;
    bool follows;
    std::vector<Part> parts;  // the body first, then the head
    std::vector<Box> boxes;
};

constexpr Color kWool{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kSheepSkin{0.28f, 0.24f, 0.24f, 1.0f};
constexpr Color kPink{0.96f, 0.64f, 0.70f, 1.0f};
constexpr Color kSnout{0.88f, 0.46f, 0.56f, 1.0f};
constexpr Color kFeathers{0.98f, 0.98f, 0.96f, 1.0f};
constexpr Color kWing{0.86f, 0.86f, 0.84f, 1.0f};
constexpr Color kBeak{1.0f, 0.72f, 0.16f, 1.0f};
constexpr Color kComb{0.90f, 0.16f, 0.14f, 1.0f};
constexpr Color kEye{0.08f, 0.08f, 0.08f, 1.0f};

// Four legs at the body's corners: front pair at +z; front left and back right swing together.
std::vector<Part> QuadrupedParts(float bodyHeight, glm::vec3 head, glm::vec3 legs) {
    // The legs hang from the body, so their pivots are relative to the body's pivot and not to the
    // ground. One vector serves all four by mirroring x and z: {0.25, 0, 0.38} puts the front left
    // leg at (-0.25, 0, 0.38) and the back right one at (0.25, 0, -0.38).
    return {{"Body", kModel, {0.0f, bodyHeight, 0.0f}},
            {"Head", kBody, head},
            {"LegFrontLeft", kBody, {-legs.x, legs.y, legs.z}, true, true},
            {"LegFrontRight", kBody, {legs.x, legs.y, legs.z}, true, false},
            {"LegBackLeft", kBody, {-legs.x, legs.y, -legs.z}, true, false},
            {"LegBackRight", kBody, {legs.x, legs.y, -legs.z}, true, true}};
}

Species Sheep() {
    Species sheep{NPCPrefabs::kSheep, NPCPrefabs::kSheepSound, 0.45f, 1.2f, 1.0f, 25.0f, false, {}, {}};
    sheep.parts = QuadrupedParts(0.55f, {0.0f, 0.35f, 0.5f}, {0.25f, 0.0f, 0.38f});
    // The small boxes on the face must stand out from the head to be seen: the head's front is at
    // z 0.18 + 0.2 = 0.38, and theirs at 0.385 + 0.015 = 0.40.
    sheep.boxes = {{kBody, {0.0f, 0.2f, 0.0f}, {0.8f, 0.55f, 1.1f}, kWool},
                   {kHead, {0.0f, 0.05f, 0.18f}, {0.38f, 0.38f, 0.4f}, kSheepSkin},
                   {kHead, {0.0f, 0.25f, 0.1f}, {0.42f, 0.1f, 0.3f}, kWool},
                   {kHead, {-0.11f, 0.1f, 0.385f}, {0.07f, 0.07f, 0.03f}, kWool},
                   {kHead, {0.11f, 0.1f, 0.385f}, {0.07f, 0.07f, 0.03f}, kWool}};
    // Parts 2 to 5 are the legs, as QuadrupedParts lists them after the body and the head.
    for (int leg = 2; leg < 6; ++leg) sheep.boxes.push_back({leg, {0.0f, -0.27f, 0.0f}, {0.16f, 0.55f, 0.16f}, kSheepSkin});
    return sheep;
}

Species Pig() {
    Species pig{NPCPrefabs::kPig, NPCPrefabs::kPigSound, 0.4f, 0.9f, 1.3f, 30.0f, false, {}, {}};
    pig.parts = QuadrupedParts(0.4f, {0.0f, 0.2f, 0.5f}, {0.22f, -0.1f, 0.33f});
    pig.boxes = {{kBody, {0.0f, 0.15f, 0.0f}, {0.7f, 0.5f, 1.0f}, kPink},
                 {kHead, {0.0f, 0.0f, 0.15f}, {0.45f, 0.42f, 0.35f}, kPink},
                 {kHead, {0.0f, -0.05f, 0.36f}, {0.22f, 0.16f, 0.08f}, kSnout},
                 {kHead, {-0.12f, 0.08f, 0.33f}, {0.06f, 0.06f, 0.02f}, kEye},
                 {kHead, {0.12f, 0.08f, 0.33f}, {0.06f, 0.06f, 0.02f}, kEye}};
    // The offset is half the leg's length, so the leg hangs from its pivot and ends on the ground:
    // 0.4 (body) - 0.1 (pivot) - 0.15 - 0.15 = 0.
    for (int leg = 2; leg < 6; ++leg) pig.boxes.push_back({leg, {0.0f, -0.15f, 0.0f}, {0.18f, 0.3f, 0.18f}, kPink});
    return pig;
}

Species Chicken() {
    Species chicken{NPCPrefabs::kChicken, NPCPrefabs::kChickenSound, 0.25f, 0.7f, 1.6f, 35.0f, true, {}, {}};
    chicken.parts = {{"Body", kModel, {0.0f, 0.3f, 0.0f}},
                     {"Head", kBody, {0.0f, 0.3f, 0.18f}},
                     {"LegLeft", kBody, {-0.09f, 0.0f, 0.0f}, true, true},
                     {"LegRight", kBody, {0.09f, 0.0f, 0.0f}, true, false}};
    chicken.boxes = {
        {kBody, {0.0f, 0.12f, 0.0f}, {0.36f, 0.32f, 0.45f}, kFeathers}, {kBody, {0.0f, 0.25f, -0.22f}, {0.2f, 0.2f, 0.1f}, kFeathers},
        {kBody, {-0.2f, 0.12f, 0.0f}, {0.06f, 0.22f, 0.3f}, kWing},     {kBody, {0.2f, 0.12f, 0.0f}, {0.06f, 0.22f, 0.3f}, kWing},
        {kHead, {0.0f, 0.08f, 0.0f}, {0.22f, 0.26f, 0.2f}, kFeathers},  {kHead, {0.0f, 0.06f, 0.13f}, {0.08f, 0.06f, 0.08f}, kBeak},
        {kHead, {0.0f, 0.24f, 0.0f}, {0.06f, 0.08f, 0.14f}, kComb},     {kHead, {0.0f, 0.0f, 0.12f}, {0.05f, 0.07f, 0.04f}, kComb},
        {kHead, {-0.08f, 0.12f, 0.1f}, {0.04f, 0.04f, 0.02f}, kEye},    {kHead, {0.08f, 0.12f, 0.1f}, {0.04f, 0.04f, 0.02f}, kEye}};
    // Just two legs here, parts 2 and 3. Each gets a thin upright box and a flat foot set forward,
    // whose underside is at 0.3 - 0.29 - 0.01 = 0.
    for (int leg = 2; leg < 4; ++leg) {
        chicken.boxes.push_back({leg, {0.0f, -0.15f, 0.0f}, {0.05f, 0.3f, 0.05f}, kBeak});
        chicken.boxes.push_back({leg, {0.0f, -0.29f, 0.04f}, {0.1f, 0.02f, 0.12f}, kBeak});
    }
    return chicken;
}

// The model under `root`: a bone object per part and the skinned mesh over them; the rig the animator
// drives them by.
NPCAnimations::Rig BuildModel(GameObject& model, const Species& species) {
    SkinnedBoxes boxes;
    std::vector<GameObject*> bones;
    std::vector<std::string> paths;
    NPCAnimations::Rig rig;
    for (const Part& part : species.parts) {
        GameObject& parent = part.parent == kModel ? model : *bones[static_cast<size_t>(part.parent)];
        GameObject& bone = parent.AddChild(part.name);
        bone.GetTransform().SetLocalPosition(part.pivot);
        // Paths start below the animator's object, which is the root, so they begin with the name
        // BuildNPC gives the model child. A sheep's first leg becomes "Model/Body/LegFrontLeft";
        // renaming either side alone would break the link.
        const std::string path = (part.parent == kModel ? std::string("Model") : paths[static_cast<size_t>(part.parent)]) + "/" + part.name;
        // The pivot is relative to the parent bone, but the mesh needs the bone's rest position in
        // model space: a pig's leg at -0.1 under a body at 0.4 gives 0.3.
        boxes.AddBone(model.GetTransform().InverseTransformPoint(bone.GetTransform().Position()));
        bones.push_back(&bone);
        paths.push_back(path);
        if (part.leg) rig.legs.push_back({path, part.leading});
    }
    for (const Box& box : species.boxes) boxes.AddBox(box.part, box.offset, box.size, box.color);
    rig.bodyPath = paths[kBody];
    rig.bodyHeight = species.parts[kBody].pivot.y;
    rig.headPath = paths[kHead];
    rig.stride = species.stride;

    auto& renderer = model.AddComponent<NPCMeshRenderer>();
    renderer.sharedMesh = boxes.Build();
    // Same order as the AddBone calls, since the mesh refers to its bones by index.
    for (GameObject* bone : bones) renderer.bones.emplace_back(&bone->GetTransform());
    renderer.SetLocalBounds(platform::Bounds::MinMax(boxes.Min(0.3f), boxes.Max(0.3f)));
    renderer.SetSharedMaterial(NPCShaders::MakeModelMaterial());
    return rig;
}

// A flat square `size` across in the xz plane, its texture's corners at its corners.
std::shared_ptr<platform::Mesh> Disc(float size) {
    const float h = size * 0.5f;
    const std::array<glm::vec3, 4> vertices{{{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}}};
    const std::array<glm::vec2, 4> uvs{{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}};
    // Both triangles wind the same way, so that the cross product of their edges points up (+y);
    // the reverse order would turn the square to face down.
    const std::array<uint32_t, 6> triangles{0, 1, 2, 2, 3, 0};
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUvs(0, uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

BlobShadow& BuildShadow(GameObject& root, const Species& species) {
    GameObject& disc = root.AddChild("ShadowDisc");
    // Wider than the controller, which is two radii across: a sheep's radius of 0.45 gives a disc
    // of 1.44.
    disc.AddComponent<platform::MeshFilter>().sharedMesh = Disc(species.radius * 3.2f);
    auto material = NPCShaders::MakeBlobShadowMaterial();
    disc.AddComponent<platform::MeshRenderer>().SetSharedMaterial(material);
    GameObject& caster = root.AddChild("BlobShadow");
    caster.GetTransform().SetLocalPosition({0.0f, species.height * 0.5f, 0.0f});
    auto& shadow = caster.AddComponent<BlobShadow>();
    shadow._model = &disc.GetTransform();
    // The very material the disc is drawn with, so that what is set through the shadow appears on
    // the disc.
    shadow._material = material;
    return shadow;
}

void BuildNPC(GameObject& root, const Species& species) {
    auto& controller = root.AddComponent<platform::CharacterController>();
    controller.radius = species.radius;
    controller.height = species.height;
    // Half the height up, which puts the controller's bottom at the root's origin: a pig 0.9 high
    // has its centre at 0.45.
    controller.center = {0.0f, species.height * 0.5f, 0.0f};

    GameObject& model = root.AddChild("Model");
    // The body stands its skin width off the ground; the model's feet stay on it.
    model.AddComponent<ForceOffset>()._offset = {0.0f, -controller.skinWidth, 0.0f};
    const NPCAnimations::Rig rig = BuildModel(model, species);
    auto& animator = root.AddComponent<platform::Animator>();
    animator.SetController(NPCAnimations::MakeController(rig));
    auto& audio = root.AddComponent<platform::AudioSource>();

    auto& idle = root.AddComponent<Idle>();
    idle._minDuration = 2.0f;
    idle._maxDuration = 5.0f;
    idle._idleAnimations = {NPCAnimations::kIdle};
    // An animal without its clip is still built, with an empty sound list.
    if (auto clip = VoxelContent::Clip(species.sound)) idle._sound.push_back(std::move(clip));
    idle._chanceToPlaySound = 30;
    auto& wander = root.AddComponent<Wander>();
    wander._minDuration = 4.0f;
    wander._maxDuration = 8.0f;
    wander._speed = species.walkSpeed;
    wander._wanderArea = {8.0f, 8.0f};
    wander._walkAnimation = NPCAnimations::kWalk;

    auto& body = root.AddComponent<NPCControler>();
    // The body draws its next behaviour from this list, so idling and wandering have equal
    // chances, and following joins them as a third for a species that follows.
    body._npcBehaviours = {&idle, &wander};
    if (species.follows) {
        auto& follow = root.AddComponent<Follow>();
        follow._tagTarget = NPCPrefabs::kFollowTag;
        follow._idleAnimation = NPCAnimations::kIdle;
        follow._walkAnimation = NPCAnimations::kWalk;
        follow._runAnimation = NPCAnimations::kRun;
        body._npcBehaviours.emplace_back(&follow);
    }
    // The finished object starts with no behaviour running; the body's Init switches the default
    // one on.
    for (const auto& behaviour : body._npcBehaviours) behaviour->SetEnabled(false);
    body._defaultBehaviour = &idle;
    body._animator = &animator;
    // Finds the NPCMeshRenderer that BuildModel added, through the engine's renderer type.
    body._renderer = model.GetComponent<platform::SkinnedMeshRenderer>();
    body._characterController = &controller;
    body._blobShadow = &BuildShadow(root, species);
    body._fallAnimation = NPCAnimations::kFall;
    body._audioSource = &audio;
}

}  // namespace

void NPCPrefabs::Register(platform::Engine& engine) {
    for (Species (*species)() : {&Sheep, &Pig, &Chicken}) {
        const Species made = species();
        // Captured by value, because the recipe stays registered after this local is gone.
        engine.Prefabs().Register(made.prefab, [made](GameObject& root) { BuildNPC(root, made); });
    }
}

}  // namespace games::voxel
