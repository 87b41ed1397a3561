#pragma once

#include <string>
#include <vector>

#include "games/voxel/npc/INPC.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Routine.h"
#include "platform/util/Random.h"

namespace games::voxel {

// One way an NPC spends its time (standing, wandering, following). Exactly one behaviour of an NPC is
// switched on at a time: a behaviour is active while its component is enabled, and hands control back
// through INPC::OnBehaviourFinished when it is done. Random draws use the engine's random source.
class NPCBehaviour : public platform::Component {
public:
    // Serialized: the range its random duration is drawn from, in seconds.
    float _minDuration = 2.0f;
    float _maxDuration = 5.0f;

    void Construct(logger::TbLogger& logger);
    // The body it belongs to; set by the body when it is created.
    void Init(INPC& npcControls);

    // Remembers the trigger as the current one and asks the body to fire it.
    void PlayAnimation(const std::string& animation);
    // Asks the body to fire the current trigger again (after landing).
    void PlayCurrentAnimation();
    const std::string& CurrentAnimation() const { return _stateCurrentAnimation; }

    // A uniformly chosen element; a default value, with a log line, for an empty list.
    template <class T>
    T RandomElement(const std::vector<T>& array) const {
        if (array.empty()) {
            LogEmptyList();
            return T{};
        }
        return array[static_cast<size_t>(Random().Range(0, static_cast<int>(array.size())))];
    }

protected:
    static platform::Random& Random() { return platform::EngineServices::Current().GetRandom(); }
    // A duration drawn uniformly from _minDuration .. _maxDuration.
    float RandomDuration() const { return Random().Range(_minDuration, _maxDuration); }
    // Waits `time` seconds of game time, then tells the body this behaviour has finished.
    platform::Routine FinishAfter(float time);

    INPC* _npcControls = nullptr;
    std::string _stateCurrentAnimation;
    logger::TbLogger* logger = nullptr;

private:
    void LogEmptyList() const;
};

}  // namespace games::voxel
