#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace platform {
class Engine;
}

namespace player {

// Turns the window's keys and mouse motion into the engine's keyboard state and the virtual axes
// and buttons the games read: the arrows and A/D drive "Horizontal", the arrows and W/S "Vertical",
// mouse motion "Mouse X" and "Mouse Y" (a tenth of a unit a pixel, up positive) and space presses
// "Jump". A name is registered the first time the keys drive it, unless a game has it already. An
// axis is written only when the keys or the mouse change it, so an on-screen stick that writes the
// same axis keeps its value meanwhile. Losing the focus releases every key.
class KeyMapper {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // Takes one window event.
    void Map(const SDL_Event& event);
    // Hands the keys and the motion since the last call to the engine, before its next frame.
    void Deliver(platform::Engine& engine);

    // The key an SDL key is; nothing for keys the engine does not know.
    static std::optional<platform::KeyCode> KeyCodeOf(SDL_Keycode key);

private:
    void Change(platform::KeyCode key, bool pressed);
    void ReleaseAll();
    bool Held(platform::KeyCode key) const { return held_[static_cast<size_t>(key)]; }
    float AxisOf(platform::KeyCode negative, platform::KeyCode otherNegative, platform::KeyCode positive,
                 platform::KeyCode otherPositive) const;
    static void WriteAxis(const char* name, float value, float& written);

    std::array<bool, platform::kKeyCodeCount> held_{};
    std::vector<std::pair<platform::KeyCode, bool>> changes_;  // since the last delivery
    glm::vec2 motion_{0.0f};                                   // pixels, y down
    float horizontal_ = 0.0f;                                  // as last written
    float vertical_ = 0.0f;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
};

}  // namespace player
