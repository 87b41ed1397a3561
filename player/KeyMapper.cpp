/*
 * Collects window events between frames and passes their effect on in one step. Map updates the
 * held keys, queues each change of state and sums mouse motion; Deliver then replays the queue
 * into the engine's input, derives the axes from the keys still held, and clears the queue and the
 * motion. Key changes go through Change, which keeps the held state and the queue in agreement.
 */
#include "player/KeyMapper.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "platform/engine/Engine.h"
#include "platform/input/VirtualInput.h"

namespace player {

using platform::KeyCode;

namespace {

// The keys that are no letter, digit or function key.
constexpr std::pair<SDL_Keycode, KeyCode> kOtherKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKSLASH, KeyCode::Backslash},
};

}  // namespace

std::optional<KeyCode> KeyMapper::KeyCodeOf(SDL_Keycode key) {
    // Each range is mapped by its offset, so SDLK_c gives KeyCode::A + 2; this relies on KeyCode
    // listing letters, digits and F1 to F12 consecutively in the same order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    for (const auto& [sdl, code] : kOtherKeys) {
        if (sdl == key) return code;
    }
    return std::nullopt;
}

void KeyMapper::Map(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            if (const std::optional<KeyCode> key = KeyCodeOf(event.key.keysym.sym)) Change(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; counting them would let a
            // finger drag turn the mouse axes.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            motion_ += glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default:
            break;
    }
}

void KeyMapper::Change(KeyCode key, bool pressed) {
    // Dropping a change to the state already held means ReleaseAll followed by a late key-up
    // queues a single release.
    if (Held(key) == pressed) return;
    held_[static_cast<size_t>(key)] = pressed;
    changes_.emplace_back(key, pressed);
}

// Queues ordinary releases, so the engine learns of them at the next Deliver. A key let go while
// another window has the focus may send no key-up here and would otherwise stay held.
void KeyMapper::ReleaseAll() {
    for (size_t key = 0; key < held_.size(); ++key) {
        if (held_[key]) Change(static_cast<KeyCode>(key), false);
    }
}

float KeyMapper::AxisOf(KeyCode negative, KeyCode otherNegative, KeyCode positive, KeyCode otherPositive) const {
    // Two keys for one direction count once, and opposite directions cancel: LeftArrow with D
    // gives 1 - 1 = 0.
    const float down = Held(negative) || Held(otherNegative) ? 1.0f : 0.0f;
    const float up = Held(positive) || Held(otherPositive) ? 1.0f : 0.0f;
    return up - down;
}

void KeyMapper::WriteAxis(const char* name, float value, float& written) {
    // After a 5 pixel move right, "Mouse X" gets 0.5, then 0 once at the next delivery without
    // motion, then nothing more.
    if (value == written) return;
    written = value;
    if (!platform::VirtualInput::AxisExists(name)) platform::VirtualInput::RegisterVirtualAxis(name);
    platform::VirtualInput::SetAxis(name, value);
}

void KeyMapper::Deliver(platform::Engine& engine) {
    constexpr const char* kJump = "Jump";
    // Replayed in order, so a key pressed and released between two deliveries still reaches the
    // engine as both changes, though the axes below see only what is held now.
    for (const auto& [key, pressed] : changes_) {
        engine.GetInput().InjectKey(key, pressed);
        if (key != KeyCode::Space) continue;
        if (!platform::VirtualInput::ButtonExists(kJump)) platform::VirtualInput::RegisterVirtualButton(kJump);
        if (pressed) {
            platform::VirtualInput::SetButtonDown(kJump);
        } else {
            platform::VirtualInput::SetButtonUp(kJump);
        }
    }
    changes_.clear();
    WriteAxis("Horizontal", AxisOf(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D), horizontal_);
    WriteAxis("Vertical", AxisOf(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W), vertical_);
    WriteAxis("Mouse X", motion_.x * kMouseAxisPerPixel, mouseX_);
    // SDL counts y downwards, hence the sign: 20 pixels down give -2. For a still mouse this is
    // -0, which compares equal to 0 and causes no write.
    WriteAxis("Mouse Y", -motion_.y * kMouseAxisPerPixel, mouseY_);
    motion_ = glm::vec2(0.0f);
}

}  // namespace player
