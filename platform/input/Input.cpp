#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(Event{fingerId, phase, position});
}

void Input::BeginFrame(float deltaTime) {
    // Fingers that lifted last frame are gone; the rest stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
        touch.deltaTime = deltaTime;
    }
    {
        std::lock_guard lock(mutex_);
        std::swap(incoming_, applying_);
    }
    for (const Event& event : applying_) Apply(event);
    applying_.clear();
    UpdateMouse();
}

void Input::Apply(const Event& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (event.phase == TouchPhase::Began) {
        if (!touch) {
            if (!multiTouchEnabled_ && !touches_.empty()) return;
            touches_.push_back(Touch{});
            touch = &touches_.back();
        }
        *touch = Touch{event.fingerId, event.position, glm::vec2(0.0f), 0.0f, 1, TouchPhase::Began};
        return;
    }
    if (!touch) return;  // a finger we never saw begin (or one ignored without multi-touch)
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (event.phase == TouchPhase::Moved || event.phase == TouchPhase::Stationary) {
        if (touch->phase != TouchPhase::Began) touch->phase = event.phase;
    } else {
        touch->phase = event.phase;
    }
}

Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::UpdateMouse() {
    const bool wasHeld = mouseHeld_;
    if (!touches_.empty()) {
        const Touch& first = touches_.front();
        mousePosition_ = first.position;
        mouseHeld_ = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
    } else {
        mouseHeld_ = false;
    }
    mouseDown_ = mouseHeld_ && !wasHeld;
    mouseUp_ = !mouseHeld_ && wasHeld;
}

const Touch& Input::TouchAt(int index) const {
    if (index < 0 || index >= TouchCountNow()) {
        throw std::out_of_range("Input.GetTouch: no touch at index " + std::to_string(index));
    }
    return touches_[static_cast<size_t>(index)];
}

int Input::TouchCount() { return Engine::Current().GetInput().TouchCountNow(); }
Touch Input::GetTouch(int index) { return Engine::Current().GetInput().TouchAt(index); }
glm::vec2 Input::MousePosition() { return Engine::Current().GetInput().MousePositionNow(); }
bool Input::GetMouseButton(int button) { return button == 0 && Engine::Current().GetInput().MouseHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Current().GetInput().MousePressedThisFrame(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Current().GetInput().MouseReleasedThisFrame(); }

}  // namespace platform
