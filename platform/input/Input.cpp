/*
 * Turns injected events into one consistent picture of touches, mouse and keys per frame. The
 * Inject methods check an event and queue it under the mutex; BeginFrame then resets the per-frame
 * values, applies the held-over events followed by the new ones, and publishes the result that the
 * read methods return. An Apply method answers false when its event must wait, and BeginFrame
 * keeps such events in order for the next step. The lock guards the incoming queue alone, so the
 * frame's state belongs to the thread that runs BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/core/EngineServices.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool Finite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

bool IsRelease(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    // An enum class can carry any int through a cast, so the range is checked by number; this
    // relies on Began being the first enumerator and Canceled the last.
    if (static_cast<int>(phase) < static_cast<int>(TouchPhase::Began) || static_cast<int>(phase) > static_cast<int>(TouchPhase::Canceled)) {
        EngineLog::Warning(
            fmt::format("Input.InjectTouch: unknown touch phase {} of finger {}; the event is dropped", static_cast<int>(phase), fingerId));
        return;
    }
    if (!Finite(position)) {
        EngineLog::Warning(fmt::format("Input.InjectTouch: the position of finger {} is not finite; the event is dropped", fingerId));
        return;
    }
    Queue(Event{EventKind::Touch, fingerId, phase, false, position});
}

void Input::InjectMousePosition(glm::vec2 position) {
    if (!Finite(position)) {
        EngineLog::Warning("Input.InjectMousePosition: the position is not finite; the event is dropped");
        return;
    }
    // The phase is a filler here, as it is for buttons, scroll and keys: ApplyTouch alone reads
    // it.
    Queue(Event{EventKind::MousePosition, 0, TouchPhase::Moved, false, position});
}

void Input::InjectMouseButton(int button, bool pressed) {
    if (!ValidButton(button)) {
        EngineLog::Warning(fmt::format("Input.InjectMouseButton: there is no mouse button {} (0 to {}); the event is dropped", button,
                                       kMouseButtonCount - 1));
        return;
    }
    Queue(Event{EventKind::MouseButton, button, TouchPhase::Moved, pressed, glm::vec2(0.0f)});
}

void Input::InjectMouseScroll(glm::vec2 delta) {
    if (!Finite(delta)) {
        EngineLog::Warning("Input.InjectMouseScroll: the scroll delta is not finite; the event is dropped");
        return;
    }
    Queue(Event{EventKind::MouseScroll, 0, TouchPhase::Moved, false, delta});
}

void Input::InjectKey(KeyCode key, bool pressed) {
    if (!ValidKey(key)) {
        EngineLog::Warning(fmt::format("Input.InjectKey: there is no key {}; the event is dropped", static_cast<int>(key)));
        return;
    }
    Queue(Event{EventKind::Key, static_cast<int>(key), TouchPhase::Moved, pressed, glm::vec2(0.0f)});
}

void Input::Queue(const Event& event) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(event);
}

void Input::BeginFrame(float deltaTime) {
    // Fingers that lifted last frame are gone; the rest stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return IsRelease(t.phase); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
        touch.deltaTime = deltaTime;
    }
    scrollDelta_ = glm::vec2(0.0f);
    // Clears the marks of which buttons changed. This has to come before any event is applied, or
    // last frame's change would make this frame's wait as well.
    mouseButtons_.BeginFrame();
    keys_.BeginFrame();

    // applying_ was cleared at the end of the last step, so the swap also leaves waiting_ empty,
    // ready to collect this step's leftovers while applying_ is being walked.
    std::swap(waiting_, applying_);  // events held over from the last frame come first
    {
        std::lock_guard lock(mutex_);
        applying_.insert(applying_.end(), incoming_.begin(), incoming_.end());
        incoming_.clear();
    }
    waitingSources_.clear();
    for (const Event& event : applying_) {
        const Source source = SourceOf(event);
        const bool sourceWaits = std::find(waitingSources_.begin(), waitingSources_.end(), source) != waitingSources_.end();
        // An event behind a waiting one of its source is not even tried. Take key down, up, down
        // in one frame: the first down applies, the up waits and so does the second down. Were
        // that down tried, it would match the device state, count as done and vanish, and the key
        // would end up released. As it is, the three take effect in three successive frames.
        if (sourceWaits || !Apply(event)) {
            waiting_.push_back(event);
            if (!sourceWaits) waitingSources_.push_back(source);
        }
    }
    applying_.clear();
    // Runs after all events, because the frame's button state is compared with the last frame's
    // once, when it is published.
    UpdateMouse();
    keys_.PublishDevice();
}

Input::Source Input::SourceOf(const Event& event) {
    switch (event.kind) {
        case EventKind::Touch:
            return {SourceKind::Finger, event.id};
        case EventKind::Key:
            return {SourceKind::Key, event.id};
        default:
            // Position, buttons and scroll share one source, so a mouse move queued behind a
            // waiting release waits too, and the release is seen at the position where it
            // happened.
            return {SourceKind::Mouse, 0};
    }
}

bool Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Touch:
            return ApplyTouch(event);
        case EventKind::MouseButton:
            return ApplyMouseButton(event);
        case EventKind::MousePosition:
            mousePresent_ = true;
            mousePosition_ = event.value;
            return true;
        case EventKind::MouseScroll:
            mousePresent_ = true;
            scrollDelta_ += event.value;
            return true;
        case EventKind::Key:
            return keys_.Apply(static_cast<size_t>(event.id), event.pressed);
    }
    return true;
}

bool Input::ApplyTouch(const Event& event) {
    Touch* touch = FindTouch(event.id);
    // Touches that ended last frame were removed at the start of this step, so this one ended now.
    if (touch && IsRelease(touch->phase)) return false;
    if (event.phase == TouchPhase::Began) {
        // A press for a finger that is already down since an earlier frame passes this test and
        // restarts that touch in place, keeping its index.
        if (touch && touch->phase == TouchPhase::Began) return false;  // a second press in one frame
        if (!touch) {
            // True means the event is used up, not that a touch was added. Later events of the
            // ignored finger find no touch below and are used up the same way.
            if (!multiTouchEnabled_ && !touches_.empty()) return true;
            touches_.push_back(Touch{});
            touch = &touches_.back();
        }
        *touch = Touch{event.id, event.value, glm::vec2(0.0f), 0.0f, 1, TouchPhase::Began};
        return true;
    }
    if (!touch) return true;  // a finger we never saw begin (or one ignored without multi-touch)
    // Waiting keeps the phase at Began for the whole frame; the release is applied in the next
    // step, when BeginFrame has made the touch Stationary.
    if (IsRelease(event.phase) && touch->phase == TouchPhase::Began) return false;
    // Sums the moves of one frame: a touch at x = 10 that moves to 14 and then to 20 ends with a
    // delta of 4 + 6 = 10. The delta has to be taken before the position is overwritten.
    touch->deltaPosition += event.value - touch->position;
    touch->position = event.value;
    // A move in the same frame as the press changes position and delta but leaves the phase at
    // Began, so readers don't miss the press.
    if (IsRelease(event.phase)) {
        touch->phase = event.phase;
    } else if (event.phase == TouchPhase::Moved && touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

bool Input::ApplyMouseButton(const Event& event) {
    mousePresent_ = true;
    return mouseButtons_.Apply(static_cast<size_t>(event.id), event.pressed);
}

// Returns null for an unknown finger. The pointer leads into touches_, so adding or removing a
// touch invalidates it.
Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::UpdateMouse() {
    for (size_t button = 0; button < kMouseButtonCount; ++button) {
        bool held = mouseButtons_.DeviceHeld(button);
        // The front touch is the earliest added of those left. Its position replaces the one from
        // mouse events, and button 0 is held if either the device or the finger holds it. A
        // lifting touch is still in the list for this frame but counts as not held, so the
        // button's release shows in the same frame as the Ended phase.
        if (button == 0 && simulateMouseWithTouches_ && !touches_.empty()) {
            const Touch& first = touches_.front();
            mousePosition_ = first.position;
            held = held || !IsRelease(first.phase);
        }
        mouseButtons_.Publish(button, held);
    }
}

const Touch& Input::TouchAt(int index) const {
    if (index < 0 || index >= TouchCountNow()) {
        throw std::out_of_range("Input.GetTouch: no touch at index " + std::to_string(index));
    }
    // The reference holds until the next BeginFrame changes the list; the static GetTouch returns
    // a copy instead.
    return touches_[static_cast<size_t>(index)];
}

// The check has to come before the cast: -1 as a size_t would index far outside the arrays.
bool Input::MouseHeld(int button) const { return ValidButton(button) && mouseButtons_.Held(static_cast<size_t>(button)); }
bool Input::MousePressedThisFrame(int button) const { return ValidButton(button) && mouseButtons_.Pressed(static_cast<size_t>(button)); }
bool Input::MouseReleasedThisFrame(int button) const { return ValidButton(button) && mouseButtons_.Released(static_cast<size_t>(button)); }
bool Input::KeyHeld(KeyCode key) const { return ValidKey(key) && keys_.Held(static_cast<size_t>(key)); }
bool Input::KeyPressedThisFrame(KeyCode key) const { return ValidKey(key) && keys_.Pressed(static_cast<size_t>(key)); }
bool Input::KeyReleasedThisFrame(KeyCode key) const { return ValidKey(key) && keys_.Released(static_cast<size_t>(key)); }

int Input::TouchCount() { return EngineServices::Current().GetInput().TouchCountNow(); }
Touch Input::GetTouch(int index) { return EngineServices::Current().GetInput().TouchAt(index); }
glm::vec2 Input::MousePosition() { return EngineServices::Current().GetInput().MousePositionNow(); }
glm::vec2 Input::MouseScrollDelta() { return EngineServices::Current().GetInput().MouseScrollDeltaNow(); }
bool Input::GetMouseButton(int button) { return EngineServices::Current().GetInput().MouseHeld(button); }
bool Input::GetMouseButtonDown(int button) { return EngineServices::Current().GetInput().MousePressedThisFrame(button); }
bool Input::GetMouseButtonUp(int button) { return EngineServices::Current().GetInput().MouseReleasedThisFrame(button); }
bool Input::GetKey(KeyCode key) { return EngineServices::Current().GetInput().KeyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return EngineServices::Current().GetInput().KeyPressedThisFrame(key); }
bool Input::GetKeyUp(KeyCode key) { return EngineServices::Current().GetInput().KeyReleasedThisFrame(key); }

}  // namespace platform
