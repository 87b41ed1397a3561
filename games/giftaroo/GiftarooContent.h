#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class Sprite;
class Texture2D;
}  // namespace platform

namespace games::giftaroo {

// The game's pictures and sounds, read synchronously from the engine's content by address while a
// recipe builds. A missing address gives null and one engine-log warning, so a scene still builds.
class GiftarooContent {
public:
    static constexpr const char* kOwner = "Giftaroo";

    static std::shared_ptr<platform::Texture2D> Texture(const std::string& address);
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address);
    // The whole texture, pivot at its centre, its larger side `side` world units; null when missing.
    static std::shared_ptr<platform::Sprite> SpriteOfSide(const std::string& address, float side);
    // The whole texture, pivot at its centre, for the interface; null when missing.
    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address);
};

}  // namespace games::giftaroo
