#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace games::piano {

class NoteGenerator;
class NoteReceiver;

// One song lane: its key, the receiver at its bottom and the generator at its top.
class PianoButtonStructure : public platform::Component {
public:
    platform::Ref<platform::GameObject> _pianoButton;
    platform::Ref<piano::NoteReceiver> _noteReceiver;
    platform::Ref<piano::NoteGenerator> _noteGenerator;

    platform::GameObject* PianoButton() const { return _pianoButton.Get(); }
    piano::NoteReceiver* NoteReceiver() const { return _noteReceiver.Get(); }
    piano::NoteGenerator* NoteGenerator() const { return _noteGenerator.Get(); }
};

}  // namespace games::piano
