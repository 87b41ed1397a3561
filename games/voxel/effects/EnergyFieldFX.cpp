/*
 * Drives one dissolve at a time: Play resets and shows it, and Update advances it by frame time
 * until it is over.
 */
#include "games/voxel/effects/EnergyFieldFX.h"

#include "games/voxel/rendering/EnergyFieldShader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/rendering/Material.h"

namespace games::voxel {

bool EnergyFieldFX::Play() {
    if (animating_) return false;
    animating_ = true;
    GetGameObject().SetActive(true);
    progress_ = 0.0f;
    if (_material) _material->SetFloat(EnergyFieldShader::kDissolved, progress_);
    return true;
}

void EnergyFieldFX::Update() {
    if (!animating_) return;
    progress_ += _speed * platform::Time::DeltaTime();
    if (_material) _material->SetFloat(EnergyFieldShader::kDissolved, progress_);
    // The value is written before this test, so it may overshoot: at speed 1 with 0.4-second
    // frames it goes 0.4, 0.8, 1.2.
    if (progress_ > 1.0f) {
        animating_ = false;
        GetGameObject().SetActive(false);
    }
}

}  // namespace games::voxel
