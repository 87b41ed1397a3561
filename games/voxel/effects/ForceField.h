#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ITriggerHandler.h"

namespace games::voxel {

class EnergyFieldFX;

// An invisible wall at the world's edge (a trigger collider on its object): when the main camera's
// collider touches it and the wall's flash is free, the flash is laid flat on the wall in front of
// the player, a little above the eyes.
class ForceField : public platform::Component, public platform::ITriggerHandler {
public:
    // Scene data.
    platform::Ref<EnergyFieldFX> _fieldFx;
    // The wall lies at a fixed x (else at a fixed z).
    bool _xAligned = false;
    float _heightOffset = 0.4f;

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace games::voxel
