/*
 * Makes the notes of one lane from a prefab and sets them up to fall. Start looks up the pitch
 * through the lane's key, and GenerateNote instantiates the prefab under the generator, connects
 * the note to the music controller and gives it pitch, colour, speed and distance. Construct has
 * to run before GenerateNote, which otherwise logs a warning and returns null.
 */
#include "games/piano/NoteGenerator.h"

#include "games/piano/FallingNote.h"
#include "games/piano/KeyvoloMusicController.h"
#include "games/piano/NoteReceiver.h"
#include "games/piano/PianoButtonStructure.h"
#include "games/piano/PlinkaroButton.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/ui/Graphic.h"
#include "platform/util/EngineLog.h"

namespace games::piano {
namespace {

// The lane length: the first lane's generator height above its receiver, in the lanes' local units.
float LaneLength(const KeyvoloMusicController& controller) {
    if (controller._pianoButtons.empty()) return 0.0f;
    const PianoButtonStructure* lane = controller._pianoButtons.front().Get();
    const NoteGenerator* generator = lane ? lane->NoteGenerator() : nullptr;
    const NoteReceiver* receiver = lane ? lane->NoteReceiver() : nullptr;
    if (!generator || !receiver) return 0.0f;
    // The two local heights can be subtracted because generator and receiver are both direct
    // children of the lane.
    return generator->GetTransform().LocalPosition().y - receiver->GetTransform().LocalPosition().y;
}

}  // namespace

void NoteGenerator::Construct(platform::Container& injected) { container = &injected; }

void NoteGenerator::Start() {
    // The generator must be a direct child of the lane object; if a link from there to the key's
    // button is missing, the pitch stays C.
    const platform::Transform* parent = GetTransform().Parent();
    const auto* lane = parent ? parent->GetGameObject().GetComponent<PianoButtonStructure>() : nullptr;
    const platform::GameObject* key = lane ? lane->PianoButton() : nullptr;
    if (const auto* button = key ? key->GetComponent<PlinkaroButton>() : nullptr) _pitch = button->Pitch();
}

FallingNote* NoteGenerator::GenerateNote(KeyvoloMusicController& controller) {
    if (!container) {
        platform::EngineLog::Warning("[NoteGenerator] No container to make the note '" + _notePrefab + "' with");
        return nullptr;
    }
    platform::GameObject& object = container->InstantiatePrefab(_notePrefab, &GetTransform());
    auto* note = object.GetComponent<FallingNote>();
    if (!note) {
        platform::EngineLog::Warning("[NoteGenerator] The note template '" + _notePrefab + "' has no FallingNote");
        platform::Object::Destroy(&object);
        return nullptr;
    }
    // The listener holds a Ref and tests it at each call, so a note played after the controller is
    // gone reports to nobody.
    note->NotePlayed.AddListener([target = platform::Ref<KeyvoloMusicController>(&controller)](SongPitch pitch) {
        if (KeyvoloMusicController* music = target.Get()) music->NotePlayed(pitch);
    });
    note->SetPitch(_pitch);
    if (auto* graphic = object.GetComponent<platform::Graphic>()) graphic->color = _noteColor;
    note->SetSongVelocity(controller.SongVelocity());
    note->SetDistanceToFall(LaneLength(controller));
    note->GameResumed();
    // Local zero is the generator's own place, as the note is its child.
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    return note;
}

}  // namespace games::piano
