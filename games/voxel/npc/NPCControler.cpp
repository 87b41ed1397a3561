/*
 * Runs an NPC's body from set-up to destruction. Awake prepares the components, Init takes the
 * world and starts the default behaviour, and Update does the shading, the fall check and the
 * height check. Control circles between SwitchOn, which enables a behaviour, and
 * OnBehaviourFinished, which disables it and draws the next. Triggers from the behaviours and from
 * the fall check meet in PlayAnimation, which keeps _currentAnimation. Awake has to run before
 * Init, because it switches the listed behaviours off.
 */
#include "games/voxel/npc/NPCControler.h"

#include <glm/glm.hpp>

#include "games/voxel/world/Block.h"
#include "games/voxel/world/World.h"
#include "gamesframework/utilities/GameObjectUtils.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace games::voxel {

void NPCControler::Construct(logger::TbLogger& logger) { this->logger = &logger; }

void NPCControler::Awake() {
    gamesframework::GameObjectUtils::RemoveCloneFromName(GetGameObject());
    for (const platform::Ref<NPCBehaviour>& behaviour : _npcBehaviours) {
        if (!behaviour) continue;
        behaviour->SetEnabled(false);
        behaviour->Init(*this);
    }
    if (_audioSource) {
        _audioSource->spatialBlend = 1.0f;
        _audioSource->minDistance = kSoundMinDistance;
        _audioSource->maxDistance = kSoundMaxDistance;
        _audioSource->rolloffMode = platform::AudioRolloffMode::Linear;
    }
    if (_characterController) _characterController->enableOverlapRecovery = true;
    if (_renderer && _renderer->SharedMaterial()) {
        // Copied so that the light set for this NPC does not show on other renderers that share
        // the original material.
        material_ = std::make_shared<platform::Material>(*_renderer->SharedMaterial());
        _renderer->SetSharedMaterial(material_);
        material_->SetFloat(kAmbientLight, _currentLight);
    }
}

void NPCControler::Start() { GetTransform().SetPosition(_initialPosition); }

void NPCControler::Init(World& world) {
    _world = &world;
    // Lets UpdateShading find out that the world is gone before it uses the raw pointer.
    worldLife_ = world.Lifetime();
    if (!_defaultBehaviour) {
        if (logger) logger->LogWarning("[" + GetGameObject().Name() + "] This NPC has no default behaviour");
        return;
    }
    SwitchOn(*_defaultBehaviour);
}

void NPCControler::OnBehaviourFinished(NPCBehaviour& npcBehaviour) {
    npcBehaviour.SetEnabled(false);
    if (_npcBehaviours.empty()) return;
    // A listed behaviour that has just finished is in the draw too and may be switched straight
    // back on.
    const int pick = platform::EngineServices::Current().GetRandom().Range(0, static_cast<int>(_npcBehaviours.size()));
    if (NPCBehaviour* next = _npcBehaviours[static_cast<size_t>(pick)].Get()) SwitchOn(*next);
}

void NPCControler::SwitchOn(NPCBehaviour& behaviour) {
    _currentBehaviour = &behaviour;
    behaviour.SetEnabled(true);
}

void NPCControler::PlayAnimation(const std::string& animation) {
    // An empty name repeats the current trigger; with no current one either, nothing is fired.
    const std::string trigger = animation.empty() ? _currentAnimation : animation;
    if (trigger.empty()) return;
    if (_animator) {
        // A trigger fired while its state plays stays set; it must not pull the animator back later.
        if (!_currentAnimation.empty() && _currentAnimation != trigger) _animator->ResetTrigger(_currentAnimation);
        _animator->SetTrigger(trigger);
    }
    _currentAnimation = trigger;
}

void NPCControler::PlaySound(const std::shared_ptr<platform::AudioClip>& audioClip) {
    if (!_audioSource) {
        if (logger) logger->LogWarning("[" + GetGameObject().Name() + "] This object is trying to play an audio without a AudioSource!");
        return;
    }
    _audioSource->SetClip(audioClip);
    _audioSource->Play();
}

bool NPCControler::SimpleMove(glm::vec3 speed) { return _characterController && _characterController->SimpleMove(speed); }

float NPCControler::ColliderRadius() const { return _characterController ? _characterController->radius : 0.0f; }

void NPCControler::Update() {
    if (_renderer && _renderer->IsVisible()) {
        UpdateShading();
        UpdateFalling();
    }
    // Outside the visibility test, so that an NPC nobody sees is still removed once it has dropped
    // too low.
    if (GetTransform().Position().y < kDestroyHeight) Destroy(&GetGameObject());
}

void NPCControler::UpdateShading() {
    const glm::vec3 position = GetTransform().Position();
    _position = Vector3i(static_cast<int32_t>(position.x), static_cast<int32_t>(position.y), static_cast<int32_t>(position.z));
    World* world = worldLife_.expired() ? nullptr : _world;
    // The cell is looked up on the first pass and after a move to another cell, for example from x
    // 3.9 to 4.1. Its light is read on every pass, and without a world the last target stays.
    if (world && (!looked_ || _position != _prevPosition)) {
        _standingOverBlock = &(*world)(_position);
        looked_ = true;
    }
    _prevPosition = _position;
    if (_standingOverBlock && world) _targetLight = static_cast<float>(_standingOverBlock->Light()) / Block::MaxLight;
    // Closes part of the remaining gap: a frame of 0.02 s covers 0.02 * 4 = 8 % of it. The clamp
    // stops frames longer than 0.25 s from overshooting the target.
    _currentLight = glm::mix(_currentLight, _targetLight, glm::clamp(platform::Time::DeltaTime() * kLightEasing, 0.0f, 1.0f));
    if (material_) material_->SetFloat(kAmbientLight, _currentLight);
    if (_blobShadow) _blobShadow->SetAmbientLight(_currentLight);
}

void NPCControler::UpdateFalling() {
    const bool grounded = _characterController && _characterController->IsGrounded();
    if (grounded != _wasGrounded) {
        _wasGrounded = grounded;
        _fallTime = 0.0f;
        // Landing brings back the behaviour's own trigger, which it still remembers because the
        // fall trigger below goes to the body directly.
        if (grounded && _currentBehaviour) _currentBehaviour->PlayCurrentAnimation();
    }
    if (grounded) return;
    _fallTime += platform::Time::DeltaTime();
    // The comparison with _currentAnimation keeps the trigger from being fired again and again
    // during one long fall.
    if (_fallTime > kFallSeconds && !_fallAnimation.empty() && _currentAnimation != _fallAnimation) {
        _fallTime = 0.0f;
        PlayAnimation(_fallAnimation);
    }
}

}  // namespace games::voxel
