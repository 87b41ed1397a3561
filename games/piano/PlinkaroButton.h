#pragma once

#include <functional>

#include "games/piano/MagicButton.h"
#include "games/piano/PlinkaroMode.h"
#include "platform/core/Routine.h"

namespace games::piano {

// A piano key: a pad that also reports its pitch to the song mode.
class PlinkaroButton : public MagicButton {
public:
    platform::Ref<platform::BoxCollider> _noteCollider;
    std::function<void(SongPitch)> KeyPressed;
    SongPitch _pitch = SongPitch::C;

    SongPitch Pitch() const { return _pitch; }

    // One frame later (the layout has run), sizes the colliders to the key's rectangle.
    void Start() override;
    void Click() override;

private:
    platform::Routine SizeColliders();
};

// A pad of one of the other modes.
class MagicSpecialButton : public MagicButton {};

}  // namespace games::piano
