/*
 * Builds the voxel prefabs in code instead of loading them: Register gives the engine one recipe
 * per address, and a recipe fills the empty root object it receives with components. The particle
 * effects share BuildEffect and differ only by their row in kEffects, while the hammer and the
 * face marker have recipes of their own. The NPC prefabs are registered from here too, so one call
 * covers them as well.
 */
#include "games/voxel/content/VoxelPrefabs.h"

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/rendering/ShadedBoxes.h"
#include "games/voxel/runtime/AutoDestroy.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"

namespace games::voxel {
namespace {

using platform::Color;
using platform::ParticleSystem;

// A short burst; `chips` fall and shrink, a puff floats and fades.
struct Effect {
    const char* prefab;
    Color color;
    bool chips;
};

// The recipes registered below keep references to these rows, so the table needs static storage; a
// local array would leave them dangling. A new effect needs only a row here and its address in the
// header.
constexpr std::array<Effect, 7> kEffects{{{VoxelPrefabs::kBlockCreate, {1.0f, 1.0f, 1.0f, 0.9f}, false},
                                          {VoxelPrefabs::kDestroyEarth, {0.56f, 0.38f, 0.22f, 1.0f}, true},
                                          {VoxelPrefabs::kDestroyStone, {0.58f, 0.58f, 0.60f, 1.0f}, true},
                                          {VoxelPrefabs::kDestroyWood, {0.70f, 0.52f, 0.30f, 1.0f}, true},
                                          {VoxelPrefabs::kDestroyLeaves, {0.30f, 0.66f, 0.22f, 1.0f}, true},
                                          {VoxelPrefabs::kDestroyWater, {0.45f, 0.68f, 1.0f, 0.8f}, true},
                                          {VoxelPrefabs::kDestroyBright, {1.0f, 0.95f, 0.70f, 1.0f}, false}}};

void BuildEffect(platform::GameObject& root, const Effect& effect) {
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.duration = 0.3f;
    particles.loop = false;
    particles.playOnAwake = true;
    particles.rateOverTime = 0.0f;
    // With the rate at zero, this single burst at time 0 is the whole effect. Its 14 chips or 10
    // puffs must stay within maxParticles, 16.
    particles.bursts = {{0.0f, effect.chips ? 14 : 10}};
    particles.maxParticles = 16;
    particles.simulationSpace = ParticleSystem::SimulationSpace::World;
    particles.startColor = effect.color;
    // Same colour with alpha 0, so particles fade out without shifting in hue.
    particles.endColor = platform::WithAlpha(effect.color, 0.0f);
    particles.shapeRadius = 0.4f;
    // Chips get gravity, a start rotation and a shrinking size; puffs leave those at the
    // component's defaults and spread over a wider angle. The longest life here, 0.8 s for a chip,
    // has to stay below kEffectSeconds (1.0), or the object would go back to the pool with
    // particles still showing.
    if (effect.chips) {
        particles.startLifetime = {0.5f, 0.8f};
        particles.startSpeed = {1.5f, 3.0f};
        particles.startSize = {0.10f, 0.18f};
        particles.startRotation = {0.0f, 90.0f};
        particles.endSize = 0.5f;
        particles.gravityModifier = 1.0f;
        particles.shapeAngle = 70.0f;
    } else {
        particles.startLifetime = {0.3f, 0.5f};
        particles.startSpeed = {0.8f, 1.6f};
        particles.startSize = {0.08f, 0.14f};
        particles.shapeAngle = 180.0f;
    }
    auto& end = root.AddComponent<AutoDestroy>();
    end._time = VoxelPrefabs::kEffectSeconds;
    end._returnToPool = true;
}

// The hammer tips forward about its handle's foot by 70 degrees and comes back, quick down, slower up.
std::shared_ptr<platform::AnimationClip> MakeSwing() {
    auto clip = std::make_shared<platform::AnimationClip>(CharacterTool::kTake, VoxelPrefabs::kToolSwingSeconds);
    const float seconds = VoxelPrefabs::kToolSwingSeconds;
    // With a swing of 0.5 s the keys fall at 0, 0.15 and 0.5 s: 0.15 s down to 70 degrees, then
    // 0.35 s back to 0. Changing kToolSwingSeconds scales both parts.
    clip->SetCurve("", platform::AnimatedProperty::LocalEulerAnglesX,
                   platform::AnimationCurve({{0.0f, 0.0f}, {seconds * 0.3f, 70.0f}, {seconds, 0.0f}}));
    return clip;
}

// A few bright chips thrown off the hammer's head as it strikes.
platform::ParticleSystem& BuildSparks(platform::GameObject& root) {
    platform::GameObject& sparks = root.AddChild("Sparks");
    // The height equals the centre of the hammer's head in BuildHammer; move both together.
    sparks.GetTransform().SetLocalPosition({0.0f, 0.40f, 0.0f});
    auto& particles = sparks.AddComponent<ParticleSystem>();
    particles.duration = 0.2f;
    particles.loop = false;
    // Unlike the block effects, the sparks don't start with the object but wait until they are
    // played; the burst then follows 0.05 s later.
    particles.playOnAwake = false;
    particles.rateOverTime = 0.0f;
    particles.bursts = {{0.05f, 6}};
    particles.maxParticles = 8;
    particles.simulationSpace = ParticleSystem::SimulationSpace::World;
    particles.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    particles.endColor = {1.0f, 0.92f, 0.55f, 0.0f};
    particles.startLifetime = {0.2f, 0.35f};
    particles.startSpeed = {0.6f, 1.2f};
    particles.startSize = {0.02f, 0.04f};
    particles.shapeAngle = 60.0f;
    particles.shapeRadius = 0.05f;
    return particles;
}

// A child's wooden hammer: a handle along y with a grey head at its top, 0.5 units tall.
void BuildHammer(platform::GameObject& root) {
    ShadedBoxes boxes;
    // Boxes are given as centre, size and colour. The handle spans y 0 to 0.36 and the head 0.345
    // to 0.455, so they overlap slightly and show no gap. The foot sits at the origin, which makes
    // the swing turn about it.
    boxes.Add({0.0f, 0.18f, 0.0f}, {0.06f, 0.36f, 0.06f}, {0.70f, 0.48f, 0.26f, 1.0f});
    boxes.Add({0.0f, 0.40f, 0.0f}, {0.24f, 0.11f, 0.11f}, {0.62f, 0.64f, 0.68f, 1.0f});
    boxes.Add({0.13f, 0.40f, 0.0f}, {0.03f, 0.13f, 0.13f}, {0.90f, 0.20f, 0.18f, 1.0f});
    root.AddComponent<platform::MeshFilter>().sharedMesh = boxes.Build();
    root.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::make_shared<platform::Material>("Vertex Color"));

    auto& animation = root.AddComponent<platform::Animation>();
    animation.playAutomatically = false;
    animation.clip = MakeSwing();
    // The clip is both the default and registered under the take's name, so it can be played
    // either way.
    animation.AddClip(animation.clip, CharacterTool::kTake);
    auto& tool = root.AddComponent<CharacterTool>();
    // CharacterTool is handed its parts here: the animation on this same object and the sparks on
    // the child.
    tool._animation = &animation;
    tool._particle = &BuildSparks(root);
}

void BuildFaceMarker(platform::GameObject& root) {
    ShadedBoxes box;
    // An edge of 1.02 puts the faces 0.01 outside a unit block centred in the cube, so marker and
    // block faces don't lie in the same plane and flicker.
    box.Add(glm::vec3(0.0f), glm::vec3(VoxelPrefabs::kFaceMarkerSize), {1.0f, 1.0f, 1.0f, 1.0f});
    root.AddComponent<platform::MeshFilter>().sharedMesh = box.Build();
    root.AddComponent<platform::MeshRenderer>().SetSharedMaterial(ChunkShaders::MakeFaceMarkerMaterial({1.0f, 1.0f, 1.0f, 0.0f}));
}

}  // namespace

void VoxelPrefabs::Register(platform::Engine& engine) {
    for (const Effect& effect : kEffects) {
        // Captures a reference to the table row, not to a loop copy, so it stays valid when the
        // recipe runs later.
        engine.Prefabs().Register(effect.prefab, [&effect](platform::GameObject& root) { BuildEffect(root, effect); });
    }
    engine.Prefabs().Register(kHammer, &BuildHammer);
    engine.Prefabs().Register(kFaceMarker, &BuildFaceMarker);
    NPCPrefabs::Register(engine);
}

}  // namespace games::voxel
