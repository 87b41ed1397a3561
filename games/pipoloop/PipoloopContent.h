#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class Sprite;
class TextAsset;
}  // namespace platform

namespace games::pipoloop {

// The game's pictures, sounds and level files, read synchronously by address while a recipe builds.
// A missing address gives null and one engine-log warning, so a scene still builds without it.
class PipoloopContent {
public:
    static constexpr const char* kOwner = "Pipoloop";

    PipoloopContent() = delete;

    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address);
    static std::shared_ptr<platform::TextAsset> Text(const std::string& address);
    // For the interface: the whole picture, pivot at its centre.
    static std::shared_ptr<platform::Sprite> Picture(const std::string& address);
    // For the world: the whole picture, its larger side `side` units.
    static std::shared_ptr<platform::Sprite> WorldPicture(const std::string& address, float side);
};

}  // namespace games::pipoloop
