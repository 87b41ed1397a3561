#pragma once

#include <string>

#include "games/piano/PlinkaroMode.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Container;
}

namespace games::piano {

class FallingNote;
class KeyvoloMusicController;

// The top of a lane: makes the lane's notes from the note template.
class NoteGenerator : public platform::Component {
public:
    std::string _notePrefab;
    platform::Color _noteColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Construct(platform::Container& container);

    // Takes the pitch of the lane's key.
    void Start() override;

    SongPitch Pitch() const { return _pitch; }
    // A new note of the lane, falling; null (logged) when the template cannot be made.
    FallingNote* GenerateNote(KeyvoloMusicController& controller);

private:
    SongPitch _pitch = SongPitch::C;
    platform::Container* container = nullptr;
};

}  // namespace games::piano
