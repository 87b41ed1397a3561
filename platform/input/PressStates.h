#pragma once

#include <array>
#include <cstddef>

namespace platform {

// Buttons (or keys) as the device reports them and as the frame sees them. The device may change a
// button once per frame; a second change waits for the next frame, so a press and a release that
// come together are each seen for a frame.
template <size_t N>
class PressStates {
public:
    void BeginFrame() { changed_.fill(false); }

    // False when the change has to wait for the next frame.
    bool Apply(size_t button, bool pressed) {
        if (device_[button] == pressed) return true;
        if (changed_[button]) return false;
        device_[button] = pressed;
        changed_[button] = true;
        return true;
    }
    bool DeviceHeld(size_t button) const { return device_[button]; }

    // What the frame sees: held as given, pressed or released against the last frame.
    void Publish(size_t button, bool held) {
        pressed_[button] = held && !held_[button];
        released_[button] = !held && held_[button];
        held_[button] = held;
    }
    void PublishDevice() {
        for (size_t button = 0; button < N; ++button) Publish(button, device_[button]);
    }

    bool Held(size_t button) const { return held_[button]; }
    bool Pressed(size_t button) const { return pressed_[button]; }
    bool Released(size_t button) const { return released_[button]; }

private:
    std::array<bool, N> device_{};
    std::array<bool, N> changed_{};  // changed in this input step
    std::array<bool, N> held_{};
    std::array<bool, N> pressed_{};
    std::array<bool, N> released_{};
};

}  // namespace platform
