#pragma once

#include <array>
#include <mutex>
#include <vector>

#include "platform/input/Touch.h"

namespace platform {

// Touches and the mouse as the frame sees them. Events are injected by the host, the player or a
// test (from any thread) and become the frame's state in the input step, in the order they came.
// A release that comes in the same frame as its press waits for the next frame, so every press is
// seen for at least one frame. Unless switched off, button 0 and the mouse position also follow the
// first touch. Static reads go to the current engine.
class Input {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    // Bad input (an unknown phase or button, a position that is not finite) is logged and dropped.
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void InjectMousePosition(glm::vec2 position);
    void InjectMouseButton(int button, bool pressed);
    // Wheel movement; y > 0 is the wheel turned away from the user. Summed over the frame.
    void InjectMouseScroll(glm::vec2 delta);
    // The frame loop's input step.
    void BeginFrame(float deltaTime);

    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouchEnabled_; }
    void SetSimulateMouseWithTouches(bool simulate) { simulateMouseWithTouches_ = simulate; }
    bool SimulateMouseWithTouches() const { return simulateMouseWithTouches_; }

    int TouchCountNow() const { return static_cast<int>(touches_.size()); }
    const Touch& TouchAt(int index) const;
    glm::vec2 MousePositionNow() const { return mousePosition_; }
    glm::vec2 MouseScrollDeltaNow() const { return scrollDelta_; }
    // Whether a mouse event (not a touch standing in for the mouse) has ever come.
    bool MousePresent() const { return mousePresent_; }
    // False for a button outside 0..2.
    bool MouseHeld(int button = 0) const;
    bool MousePressedThisFrame(int button = 0) const;
    bool MouseReleasedThisFrame(int button = 0) const;

    static int TouchCount();
    static Touch GetTouch(int index);
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

private:
    enum class EventKind { Touch, MousePosition, MouseButton, MouseScroll };
    struct Event {
        EventKind kind;
        int id;  // finger id or mouse button
        TouchPhase phase;
        bool pressed;
        glm::vec2 value;
    };
    struct Source {
        bool touch;
        int id;  // finger id; 0 for the mouse
        friend bool operator==(const Source&, const Source&) = default;
    };

    void Queue(const Event& event);
    // False when the event has to wait for the next frame.
    bool Apply(const Event& event);
    bool ApplyTouch(const Event& event);
    bool ApplyMouseButton(const Event& event);
    Touch* FindTouch(int fingerId);
    void UpdateMouse();
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

    std::mutex mutex_;
    std::vector<Event> incoming_;
    std::vector<Event> applying_;
    std::vector<Event> waiting_;          // held over to the next frame
    std::vector<Source> waitingSources_;  // this frame: their later events wait too, to keep the order
    std::vector<Touch> touches_;
    bool multiTouchEnabled_ = true;
    bool simulateMouseWithTouches_ = true;
    bool mousePresent_ = false;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    std::array<bool, kMouseButtonCount> buttonDown_{};        // the mouse's own buttons
    std::array<bool, kMouseButtonCount> changedThisFrame_{};  // pressed or released in this input step
    std::array<bool, kMouseButtonCount> held_{};              // as the frame sees them
    std::array<bool, kMouseButtonCount> down_{};
    std::array<bool, kMouseButtonCount> up_{};
};

}  // namespace platform
