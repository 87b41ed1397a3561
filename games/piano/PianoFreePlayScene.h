#pragma once

namespace platform {
class GameObject;
class SceneBuilder;
}  // namespace platform

namespace games::piano {

// The free-play scene: a camera-space canvas with the background, the six mode objects (the piano
// with its song lanes first and active), the carousel with its mode buttons, the countdown and the
// input blocker; the scene's sounds and the victory effect.
void BuildPianoFreePlay(platform::SceneBuilder& builder);
// The note template: a coloured pill with a note on it, falling; its "PianoKey" collider meets the
// lane's receiver.
void BuildFallingNote(platform::GameObject& root);

}  // namespace games::piano
