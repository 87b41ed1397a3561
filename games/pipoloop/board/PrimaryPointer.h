#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace games::pipoloop {

// The board's one pointer: the finger that touched an empty screen, followed until it lifts, or the
// mouse while no finger is down. Fingers that join it are ignored.
class PrimaryPointer {
public:
    enum class Change { None, Press, Release, Cancel };
    struct Event {
        Change change = Change::None;
        glm::vec2 position{0.0f};  // screen pixels
    };

    // What the frame's input did to the pointer; call once per frame.
    Event Read();

private:
    Event FollowFinger();
    static Event ReadMouse();

    std::optional<int> finger_;
};

}  // namespace games::pipoloop
