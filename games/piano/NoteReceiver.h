#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/physics/ITriggerHandler.h"

namespace platform {
class GameObject;
}

namespace games::piano {

// The bottom of a lane: a note that reaches it lights the lane and stops the song.
class NoteReceiver : public platform::Component, public platform::ITriggerHandler {
public:
    static constexpr const char* kNoteTag = "PianoKey";

    platform::Ref<platform::GameObject> _noteGlow;
    platform::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Event<> NoteReachedBottom;

    platform::GameObject* NoteGlow() const { return _noteGlow.Get(); }

    // Colours the glow and hides it.
    void Start() override;
    // Only colliders tagged "PianoKey" count: the collider's object is hidden, the glow shown.
    void OnTriggerEnter(platform::Collider& other) override;

    void ActivateNoteToBePlayed();
    void DeactivateNoteToBePlayed();
};

}  // namespace games::piano
