/*
 * Detects a note's arrival at the bottom of a lane and shows it by a glow. Start hides the glow,
 * contact with a tagged collider shows it and raises NoteReachedBottom, and it stays lit until
 * DeactivateNoteToBePlayed is called.
 */
#include "games/piano/NoteReceiver.h"

#include "gamesframework/utilities/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"

namespace games::piano {

void NoteReceiver::Start() {
    if (platform::GameObject* glow = _noteGlow.Get()) {
        if (auto* graphic = glow->GetComponent<platform::Graphic>()) graphic->color = _color;
    }
    DeactivateNoteToBePlayed();
}

void NoteReceiver::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& note = other.GetGameObject();
    if (!note.CompareTag(kNoteTag)) return;
    // This hides the collider's own object, in the piano scene the note's "Hit" child, and not the
    // note's root.
    gamesframework::Extensions::ForceSetActive(note, false);
    ActivateNoteToBePlayed();
    NoteReachedBottom.Invoke();
}

void NoteReceiver::ActivateNoteToBePlayed() {
    if (platform::GameObject* glow = _noteGlow.Get()) gamesframework::Extensions::ForceSetActive(*glow, true);
}

void NoteReceiver::DeactivateNoteToBePlayed() {
    if (platform::GameObject* glow = _noteGlow.Get()) gamesframework::Extensions::ForceSetActive(*glow, false);
}

}  // namespace games::piano
