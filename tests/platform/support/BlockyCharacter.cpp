/*
 * Builds a walking figure of boxes in code, with no asset files. One table of bones feeds the
 * three parts: the tree of transforms, a skinned mesh with one box for each bone, and a looping
 * walk clip that finds the bones by their paths. A bone's position in that table is its index in
 * the transforms, the bind poses and the vertex weights, so these must keep the same order.
 * Parents stand before their children in it, because joints and paths are built from the parent's
 * finished entry.
 */
#include "BlockyCharacter.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Mesh.h"

namespace platform::testing {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kDown{0, -1, 0};
constexpr glm::vec3 kForward{0, 0, -1};  // towards a camera at -z
constexpr glm::vec3 kBack{0, 0, 1};

struct BoneSpec {
    std::string name;
    int parent;        // index in the skeleton; -1: under the character's object
    glm::vec3 offset;  // the joint, from the parent's joint
    glm::vec3 along;   // the bone's box runs from the joint along this axis
    float length;
    // The box's full size in both directions across the bone.
    float width;
};

// The first eight bones are listed with fixed indices: Hips 0, Spine3 3, Tail1 6. Each side then
// adds six arm and five leg bones, 30 in all. A bone inserted among the first eight shifts the
// parent numbers written out here and below.
std::vector<BoneSpec> Skeleton() {
    std::vector<BoneSpec> bones = {
        {"Hips", -1, {0, 1.0f, 0}, kUp, 0.2f, 0.5f},         {"Spine1", 0, {0, 0.2f, 0}, kUp, 0.2f, 0.48f},
        {"Spine2", 1, {0, 0.2f, 0}, kUp, 0.2f, 0.46f},       {"Spine3", 2, {0, 0.2f, 0}, kUp, 0.2f, 0.5f},
        {"Neck", 3, {0, 0.2f, 0}, kUp, 0.1f, 0.15f},         {"Head", 4, {0, 0.1f, 0}, kUp, 0.35f, 0.35f},
        {"Tail1", 0, {0, 0.05f, 0.15f}, kBack, 0.2f, 0.08f}, {"Tail2", 6, {0, 0, 0.2f}, kBack, 0.2f, 0.06f},
    };
    for (float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "L" : "R";
        // The index the shoulder is about to take, 8 on the left and 19 on the right; the bones
        // after it count their parents from there, so the order of these pushes matters.
        const int arm = static_cast<int>(bones.size());
        bones.push_back({"Shoulder" + s, 3, {0.25f * side, 0.15f, 0}, {side, 0, 0}, 0.1f, 0.14f});
        bones.push_back({"UpperArm" + s, arm, {0.1f * side, 0, 0}, kDown, 0.3f, 0.12f});
        bones.push_back({"ForeArm" + s, arm + 1, {0, -0.3f, 0}, kDown, 0.3f, 0.1f});
        bones.push_back({"Hand" + s, arm + 2, {0, -0.3f, 0}, kDown, 0.1f, 0.12f});
        bones.push_back({"Finger" + s + "1", arm + 3, {0, -0.1f, 0}, kDown, 0.05f, 0.08f});
        bones.push_back({"Finger" + s + "2", arm + 4, {0, -0.05f, 0}, kDown, 0.05f, 0.06f});
        // Likewise the thigh's index, 14 on the left and 25 on the right.
        const int leg = static_cast<int>(bones.size());
        bones.push_back({"Thigh" + s, 0, {0.15f * side, 0, 0}, kDown, 0.4f, 0.18f});
        bones.push_back({"Shin" + s, leg, {0, -0.4f, 0}, kDown, 0.4f, 0.15f});
        bones.push_back({"Foot" + s, leg + 1, {0, -0.4f, 0}, kDown, 0.1f, 0.16f});
        bones.push_back({"Toe" + s + "1", leg + 2, {0, -0.1f, 0}, kForward, 0.12f, 0.1f});
        bones.push_back({"Toe" + s + "2", leg + 3, {0, 0, -0.12f}, kForward, 0.08f, 0.08f});
    }
    return bones;
}

// Expects a direction along a single axis, of either sign; a slanted one would be taken for its
// first nonzero axis.
int AxisOf(glm::vec3 direction) { return direction.x != 0 ? 0 : direction.y != 0 ? 1 : 2; }

// The character's mesh in its object's space, bone by bone.
class BoxMeshBuilder {
public:
    // A box from the joint along the bone, split in three along it and in two across, its vertices
    // weighted to the bone, at the joint end half to the parent.
    void AddBone(const BoneSpec& bone, glm::vec3 joint, int index) {
        const int alongAxis = AxisOf(bone.along);
        glm::vec3 half(bone.width * 0.5f);
        half[alongAxis] = bone.length * 0.5f;
        // Two faces of 3 x 3 vertices and four of 3 x 4 make 66 vertices and 64 triangles a box.
        // The cuts along the bone give the mesh rows between its ends.
        glm::ivec3 divisions(2);
        divisions[alongAxis] = 3;
        const glm::vec3 center = joint + bone.along * (bone.length * 0.5f);
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {-1.0f, 1.0f}) {
                // Across axes a and b with a x b along the outward normal: clockwise as seen from outside.
                const int p = (axis + 1) % 3;
                const int q = (axis + 2) % 3;
                // Swapping the two axes turns their cross product round: for the x faces, y x z
                // points to +x and z x y to -x, so both sides face outward.
                const int a = sign > 0 ? p : q;
                const int b = sign > 0 ? q : p;
                // Each face starts its own run of vertices and shares none with its neighbours, so
                // its normals stay flat at the box's edges.
                const uint32_t first = static_cast<uint32_t>(vertices_.size());
                for (int i = 0; i <= divisions[a]; ++i) {
                    for (int j = 0; j <= divisions[b]; ++j) {
                        glm::vec3 position = center;
                        position[axis] += sign * half[axis];
                        // Maps the step i to -1..1 across the face: with three divisions to -1,
                        // -1/3, 1/3 and 1 times the half size.
                        position[a] += half[a] * (2.0f * static_cast<float>(i) / static_cast<float>(divisions[a]) - 1.0f);
                        position[b] += half[b] * (2.0f * static_cast<float>(j) / static_cast<float>(divisions[b]) - 1.0f);
                        glm::vec3 normal(0.0f);
                        normal[axis] = sign;
                        vertices_.push_back(position);
                        normals_.push_back(normal);
                        uvs_.emplace_back(static_cast<float>(i) / static_cast<float>(divisions[a]),
                                          static_cast<float>(j) / static_cast<float>(divisions[b]));
                        // True for the whole end face at the joint and for the nearest row of the
                        // side faces. Sharing these vertices with the parent bends the skin softly
                        // at the joint; the root has no parent and keeps full weight. The unused
                        // places name bone 0 with weight 0, which adds nothing.
                        const bool atJoint = std::abs(position[alongAxis] - joint[alongAxis]) < 1e-4f;
                        weights_.push_back(atJoint && bone.parent >= 0 ? BoneWeight{{index, bone.parent, 0, 0}, {0.5f, 0.5f, 0, 0}}
                                                                       : BoneWeight{{index, 0, 0, 0}, {1, 0, 0, 0}});
                    }
                }
                // Vertices were added with j running fastest, so one step in i is a whole row
                // further on.
                const uint32_t row = static_cast<uint32_t>(divisions[b] + 1);
                for (uint32_t i = 0; i < static_cast<uint32_t>(divisions[a]); ++i) {
                    for (uint32_t j = 0; j < static_cast<uint32_t>(divisions[b]); ++j) {
                        const uint32_t v00 = first + i * row + j;
                        const uint32_t v10 = v00 + row;
                        triangles_.insert(triangles_.end(), {v00, v10, v10 + 1, v00, v10 + 1, v00 + 1});
                    }
                }
            }
        }
        // A translation is enough because the bones are created without any rotation. It takes a
        // mesh point into the bone's own space, and one is added for each bone, in the order of
        // the bone indices.
        bindposes_.push_back(glm::translate(glm::mat4(1.0f), -joint));
    }

    std::shared_ptr<Mesh> Build() const {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(vertices_);
        mesh->SetNormals(normals_);
        mesh->SetUvs(0, uvs_);
        mesh->SetTriangles(triangles_, 0);
        mesh->SetBindposes(bindposes_);
        mesh->SetBoneWeights(weights_);
        return mesh;
    }

private:
    // The four vertex arrays grow together, one entry for each vertex.
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<BoneWeight> weights_;
    std::vector<uint32_t> triangles_;
    std::vector<glm::mat4> bindposes_;
};

// base + amplitude x sin(2 pi (cycles t + phase)) over one second, keyed every quarter cycle with the
// sine's own slopes.
AnimationCurve Swing(float amplitude, float phase, float base = 0.0f, int cycles = 1) {
    std::vector<Keyframe> keys;
    const float rate = 2.0f * std::numbers::pi_v<float> * static_cast<float>(cycles);
    // The closing key at time 1 is included. With a whole number of cycles it has the value and
    // slope of the first, so the loop runs on without a jump; one cycle gives keys at 0, 0.25,
    // 0.5, 0.75 and 1.
    for (int k = 0; k <= 4 * cycles; ++k) {
        const float time = static_cast<float>(k) / static_cast<float>(4 * cycles);
        const float angle = rate * time + 2.0f * std::numbers::pi_v<float> * phase;
        // The derivative of the sine by time, used on both sides of the key so that the curve is
        // smooth through it.
        const float slope = amplitude * rate * std::cos(angle);
        keys.push_back({time, base + amplitude * std::sin(angle), slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

// Gives the curves paths such as "Hips/Spine1/Spine2", built by adding each name to its parent's
// path, which must therefore already be in the list.
std::shared_ptr<AnimationClip> WalkClip(const std::vector<BoneSpec>& skeleton) {
    std::vector<std::string> paths;
    for (const BoneSpec& bone : skeleton)
        paths.push_back(bone.parent < 0 ? bone.name : paths[static_cast<size_t>(bone.parent)] + "/" + bone.name);
    auto clip = std::make_shared<AnimationClip>("walk", 1.0f, true);
    const auto path = [&](std::string_view name) -> const std::string& {
        for (size_t i = 0; i < skeleton.size(); ++i) {
            if (skeleton[i].name == name) return paths[i];
        }
        // A name that is not in the table ends up at the first bone, Hips, so the names below must
        // match it exactly.
        return paths.front();
    };
    using P = AnimatedProperty;
    // The curve sets the height itself, not a change to it, so its base of 1 repeats the hips'
    // offset. They move between 0.97 and 1.03, twice a cycle, once for each leg's step.
    clip->SetCurve(path("Hips"), P::LocalPositionY, Swing(0.03f, 0.0f, 1.0f, 2));
    clip->SetCurve(path("Spine1"), P::LocalEulerAnglesY, Swing(8.0f, 0.0f));
    clip->SetCurve(path("Head"), P::LocalEulerAnglesX, Swing(6.0f, 0.25f));
    clip->SetCurve(path("Tail1"), P::LocalEulerAnglesY, Swing(30.0f, 0.0f));
    // An eighth of a cycle away from the first tail bone, so the tail moves as a wave and not as a
    // stiff rod.
    clip->SetCurve(path("Tail2"), P::LocalEulerAnglesY, Swing(30.0f, 0.125f));
    // The sides run half a cycle apart, and the thigh's negative amplitude sets it against the arm
    // of its own side.
    for (const auto& [side, phase] : {std::pair{"L", 0.0f}, std::pair{"R", 0.5f}}) {
        const std::string s = side;
        clip->SetCurve(path("UpperArm" + s), P::LocalEulerAnglesX, Swing(40.0f, phase));
        // Swings between -40 and 0 degrees, so the elbow bends one way only; the shin below keeps
        // between 0 and 40 for the same reason.
        clip->SetCurve(path("ForeArm" + s), P::LocalEulerAnglesX, Swing(20.0f, phase, -20.0f));
        clip->SetCurve(path("Thigh" + s), P::LocalEulerAnglesX, Swing(-30.0f, phase));
        clip->SetCurve(path("Shin" + s), P::LocalEulerAnglesX, Swing(20.0f, phase + 0.25f, 20.0f));
    }
    return clip;
}

}  // namespace

// Makes the object and its bones in the current scene, then the renderer and the animator, and
// returns pointers to them. The character does not own what they point to, so they hold only as
// long as the scene objects live.
BlockyCharacter MakeBlockyCharacter(const std::string& name, glm::vec3 position, std::shared_ptr<Material> material) {
    const std::vector<BoneSpec> skeleton = Skeleton();
    BlockyCharacter character;
    character.object = &GameObject::Create(name);
    character.object->GetTransform().SetPosition(position);

    BoxMeshBuilder mesh;
    std::vector<glm::vec3> joints;
    for (size_t i = 0; i < skeleton.size(); ++i) {
        const BoneSpec& bone = skeleton[i];
        const bool root = bone.parent < 0;
        GameObject& parent = root ? *character.object : character.bones[static_cast<size_t>(bone.parent)]->GetGameObject();
        Transform& transform = parent.AddChild(bone.name).GetTransform();
        transform.SetLocalPosition(bone.offset);
        character.bones.push_back(&transform);
        // Sums the offsets from the character's object, leaving out its position in the world,
        // since the mesh is in the object's space: Spine1 lands at (0, 1.2, 0) wherever the figure
        // stands.
        joints.push_back(root ? bone.offset : joints[static_cast<size_t>(bone.parent)] + bone.offset);
        mesh.AddBone(bone, joints.back(), static_cast<int>(i));
    }

    SkinnedMeshRenderer& renderer = character.object->AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh.Build();
    // Must keep the table's order, because the weights and bind poses refer to bones by index.
    renderer.bones.assign(character.bones.begin(), character.bones.end());
    renderer.rootBone = character.bones.front();
    renderer.SetSharedMaterial(std::move(material));
    character.renderer = &renderer;

    auto controller = std::make_shared<AnimatorController>("blocky");
    AnimatorState walk;
    walk.name = "walk";
    walk.loop = true;
    walk.motion = WalkClip(skeleton);
    controller->layers.push_back({"Base", {walk}, "walk", {}});
    // The animator sits on the character's object, the parent of Hips, because the clip's paths
    // start at Hips.
    character.animator = &character.object->AddComponent<Animator>();
    character.animator->SetController(controller);
    return character;
}

}  // namespace platform::testing
