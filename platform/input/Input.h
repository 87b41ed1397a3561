#pragma once

#include <mutex>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/PressStates.h"
#include "platform/input/Touch.h"

namespace platform {

// Touches, the mouse and the keyboard as the frame sees them. Events are injected by the host, the
// player or a test (from any thread) and become the frame's state in the input step, in the order
// they came. A release that comes in the same frame as its press (of a finger, a mouse button or a
// key) waits for the next frame, so every press is seen for at least one frame. Unless switched
// off, button 0 and the mouse position also follow the first touch. Static reads go to the current
// engine.
class Input {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    // Bad input (an unknown phase or button, a position that is not finite) is logged and dropped.
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void InjectMousePosition(glm::vec2 position);
    void InjectMouseButton(int button, bool pressed);
    // Wheel movement; y > 0 is the wheel turned away from the user. Summed over the frame.
    void InjectMouseScroll(glm::vec2 delta);
    void InjectKey(KeyCode key, bool pressed);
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
    // False for KeyCode::None and values outside the enumeration.
    bool KeyHeld(KeyCode key) const;
    bool KeyPressedThisFrame(KeyCode key) const;
    bool KeyReleasedThisFrame(KeyCode key) const;

    static int TouchCount();
    static Touch GetTouch(int index);
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

private:
    enum class EventKind { Touch, MousePosition, MouseButton, MouseScroll, Key };
    struct Event {
        EventKind kind;
        int id;  // finger id, mouse button or key
        TouchPhase phase;
        bool pressed;
        glm::vec2 value;
    };
    // Where events come from: the events of one source keep their order.
    enum class SourceKind { Mouse, Finger, Key };
    struct Source {
        SourceKind kind;
        int id;  // finger id or key; 0 for the mouse
        friend bool operator==(const Source&, const Source&) = default;
    };

    void Queue(const Event& event);
    // False when the event has to wait for the next frame.
    bool Apply(const Event& event);
    bool ApplyTouch(const Event& event);
    bool ApplyMouseButton(const Event& event);
    static Source SourceOf(const Event& event);
    Touch* FindTouch(int fingerId);
    void UpdateMouse();
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }
    static bool ValidKey(KeyCode key) { return key > KeyCode::None && static_cast<size_t>(key) < kKeyCodeCount; }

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
    // The mouse's own buttons as the device reports them; the frame's view also follows the first touch.
    PressStates<kMouseButtonCount> mouseButtons_;
    PressStates<kKeyCodeCount> keys_;
};

}  // namespace platform
