#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "games/voxel/npc/BlobShadow.h"
#include "games/voxel/npc/INPC.h"
#include "games/voxel/npc/NPCBehaviour.h"
#include "games/voxel/world/Vector3i.h"
#include "logger/TbLogger.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace games::voxel {

class Block;
class World;

// An NPC's body: moves on the engine's character controller, fires its animator's triggers, plays its
// sounds from a 3D source, and runs one of its behaviours at a time, switching to a random one when
// that one finishes. While a camera saw its renderer in the last frame it takes its shading from the
// light of the world cell it stands in (eased, on its own copy of the model's material and on its
// blob shadow) and plays the fall trigger after kFallSeconds in the air. Below kDestroyHeight it is
// destroyed.
class NPCControler : public platform::Component, public INPC {
public:
    static constexpr const char* kAmbientLight = "_AmbientLight";
    static constexpr float kDestroyHeight = -1.0f;
    static constexpr float kFallSeconds = 0.5f;
    static constexpr float kLightEasing = 4.0f;
    static constexpr float kSoundMinDistance = 5.0f;
    static constexpr float kSoundMaxDistance = 20.0f;

    // Serialized.
    std::vector<platform::Ref<NPCBehaviour>> _npcBehaviours;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::SkinnedMeshRenderer> _renderer;
    platform::Ref<NPCBehaviour> _defaultBehaviour;
    platform::Ref<platform::CharacterController> _characterController;
    platform::Ref<BlobShadow> _blobShadow;
    glm::vec3 _initialPosition{0.0f};
    std::string _fallAnimation;
    platform::Ref<platform::AudioSource> _audioSource;

    void Construct(logger::TbLogger& logger);
    // Keeps the world it takes its light from and switches the default behaviour on.
    void Init(World& world);

    void OnBehaviourFinished(NPCBehaviour& npcBehaviour) override;
    void PlayAnimation(const std::string& animation) override;
    void PlaySound(const std::shared_ptr<platform::AudioClip>& audioClip) override;
    glm::vec3 GetInitialPosition() const override { return _initialPosition; }
    bool SimpleMove(glm::vec3 speed) override;
    float ColliderRadius() const override;

    const std::string& GetCurrentAnimation() const { return _currentAnimation; }
    NPCBehaviour* CurrentBehaviour() const { return _currentBehaviour.Get(); }
    float CurrentLight() const { return _currentLight; }

    // The name without "(Clone)", every behaviour off and told of this body, the sound source made 3D,
    // overlap recovery on, and a material of its own for the shading.
    void Awake() override;
    // Moves to _initialPosition.
    void Start() override;
    void Update() override;

private:
    void SwitchOn(NPCBehaviour& behaviour);
    void UpdateShading();
    void UpdateFalling();

    World* _world = nullptr;
    std::weak_ptr<const void> worldLife_;
    Vector3i _position;
    Vector3i _prevPosition;
    bool looked_ = false;  // _standingOverBlock has been read
    float _currentLight = 1.0f;
    float _targetLight = 1.0f;
    float _fallTime = 0.0f;
    bool _wasGrounded = true;
    platform::Ref<NPCBehaviour> _currentBehaviour;
    std::string _currentAnimation;
    const Block* _standingOverBlock = nullptr;
    logger::TbLogger* logger = nullptr;
    std::shared_ptr<platform::Material> material_;
};

}  // namespace games::voxel
