#pragma once

#include <mutex>
#include <vector>

#include "platform/input/Touch.h"

namespace platform {

// Touches and the mouse as the frame sees them. Events are injected by the host, the player or a
// test (from any thread) and become the frame's state in the input step. The mouse follows the first
// touch. Static reads go to the current engine.
class Input {
public:
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // The frame loop's input step.
    void BeginFrame(float deltaTime);

    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouchEnabled_; }

    int TouchCountNow() const { return static_cast<int>(touches_.size()); }
    const Touch& TouchAt(int index) const;
    glm::vec2 MousePositionNow() const { return mousePosition_; }
    bool MouseHeld() const { return mouseHeld_; }
    bool MousePressedThisFrame() const { return mouseDown_; }
    bool MouseReleasedThisFrame() const { return mouseUp_; }

    static int TouchCount();
    static Touch GetTouch(int index);
    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

private:
    struct Event {
        int fingerId;
        TouchPhase phase;
        glm::vec2 position;
    };

    void Apply(const Event& event);
    Touch* FindTouch(int fingerId);
    void UpdateMouse();

    std::mutex mutex_;
    std::vector<Event> incoming_;
    std::vector<Event> applying_;
    std::vector<Touch> touches_;
    bool multiTouchEnabled_ = true;
    glm::vec2 mousePosition_{0.0f};
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
};

}  // namespace platform
