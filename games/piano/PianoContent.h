#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class Sprite;
class TextAsset;
}  // namespace platform

namespace games::piano {

// The piano's fixed pictures, sounds and songs, read from the engine's content by address while a
// recipe builds; a missing address gives null and one engine-log warning.
class PianoContent {
public:
    static constexpr const char* kOwner = "Piano";

    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address);
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address);
    static std::shared_ptr<platform::TextAsset> Text(const std::string& address);
    // A white rectangle with rounded corners, drawn here, for keys, notes and song buttons (tinted by
    // their images); `radius` in pixels of its 64-pixel side.
    static std::shared_ptr<platform::Sprite> Rounded(float radius, float shade);
};

}  // namespace games::piano
