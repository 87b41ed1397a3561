/*
 * Routes each frame's touches or mouse buttons to UI handlers through one state slot per pointer.
 * Process frees the slots of touches that ended in the previous step, feeds in the current
 * touches, ends those that vanished, and turns to the mouse when there are no touches. A pointer's
 * position is raycast first; ProcessButton then runs press, drag and release on the slot's
 * PointerEventData, which carries the press target, drag target and click history between frames.
 * ForgetFinishedTouches must come first, because it clears the seen marks that CancelLostTouches
 * reads.
 */
#include "platform/ui/StandaloneInputModule.h"

#include <array>

#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace platform {
namespace {

// Compares squares, which spares the square root. A move of exactly the threshold counts: with 10,
// a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
bool ShouldStartDrag(glm::vec2 pressPosition, glm::vec2 position, int threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const glm::vec2 moved = position - pressPosition;
    return moved.x * moved.x + moved.y * moved.y >= static_cast<float>(threshold) * static_cast<float>(threshold);
}

// Indexed by the mouse button number given to Input, in the same order as kMouseButtons. Left must
// stay first: ProcessMouse raycasts for index 0 and copies the result to the others.
constexpr std::array<int, Input::kMouseButtonCount> kMouseIds{PointerEventData::kMouseLeftId, PointerEventData::kMouseRightId,
                                                              PointerEventData::kMouseMiddleId};
constexpr std::array<PointerEventData::InputButton, Input::kMouseButtonCount> kMouseButtons{
    PointerEventData::InputButton::Left, PointerEventData::InputButton::Right, PointerEventData::InputButton::Middle};

}  // namespace

void StandaloneInputModule::Process(EventSystem& eventSystem) {
    const Input& input = EngineServices::Current().GetInput();
    ForgetFinishedTouches();
    const int touchCount = input.TouchCountNow();
    for (int i = 0; i < touchCount; ++i) ProcessTouch(eventSystem, input.TouchAt(i));
    CancelLostTouches();
    if (touchCount == 0 && input.MousePresent()) ProcessMouse(eventSystem, input);
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer && pointer->data.pointerEnter;
}

void StandaloneInputModule::OnDisable() {
    for (auto& pointer : pointers_) *pointer = Pointer{};
    mouseSeen_ = false;
}

// The touch flag is part of the key, so a finger and a mouse button with equal ids get separate
// slots. A fresh slot starts blank, while mouse slots stay in use and so keep their click history
// between presses.
StandaloneInputModule::Pointer& StandaloneInputModule::AcquirePointer(int pointerId, bool touch) {
    Pointer* free = nullptr;
    for (auto& pointer : pointers_) {
        if (pointer->inUse && pointer->data.pointerId == pointerId && pointer->touch == touch) return *pointer;
        if (!pointer->inUse && !free) free = pointer.get();
    }
    // The slots are held by pointer, so growing the vector leaves earlier references valid;
    // ProcessMouse holds the left button's data while acquiring the others.
    if (!free) free = pointers_.emplace_back(std::make_unique<Pointer>()).get();
    *free = Pointer{};
    free->inUse = true;
    free->touch = touch;
    free->data.pointerId = pointerId;
    return *free;
}

const StandaloneInputModule::Pointer* StandaloneInputModule::FindPointer(int pointerId) const {
    for (const auto& pointer : pointers_) {
        if (pointer->inUse && pointer->data.pointerId == pointerId) return pointer.get();
    }
    return nullptr;
}

void StandaloneInputModule::ForgetFinishedTouches() {
    for (auto& pointer : pointers_) {
        // A released touch keeps its slot until this next step, so IsPointerOverGameObject still
        // answers for it in the frame it lifted.
        if (pointer->inUse && pointer->touch && pointer->released) pointer->inUse = false;
        pointer->seen = false;
    }
}

void StandaloneInputModule::CancelLostTouches() {
    // A finger that vanished without its release (the input was reset) ends without a click.
    for (auto& pointer : pointers_) {
        if (!pointer->inUse || !pointer->touch || pointer->seen) continue;
        if (pointer->down) ProcessRelease(pointer->data, true);
        pointer->inUse = false;
    }
}

void StandaloneInputModule::ProcessTouch(EventSystem& eventSystem, const Touch& touch) {
    Pointer& pointer = AcquirePointer(touch.fingerId, true);
    pointer.seen = true;
    PointerEventData& data = pointer.data;
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    data.Reset();
    data.button = PointerEventData::InputButton::Left;
    data.position = touch.position;
    data.delta = pressed ? glm::vec2(0.0f) : touch.deltaPosition;
    Raycast(eventSystem, data);
    ProcessButton(eventSystem, pointer, pressed, released, touch.phase == TouchPhase::Canceled);
    if (released) pointer.released = true;
}

void StandaloneInputModule::ProcessMouse(EventSystem& eventSystem, const Input& input) {
    const glm::vec2 position = input.MousePositionNow();
    // Without an earlier position the delta would be the distance from the origin: a mouse first
    // seen at (400, 300) would appear to jump by that much.
    const glm::vec2 delta = mouseSeen_ ? position - lastMousePosition_ : glm::vec2(0.0f);
    mouseSeen_ = true;
    lastMousePosition_ = position;

    // One raycast for the three buttons: they share the position.
    PointerEventData& left = AcquirePointer(kMouseIds[0], false).data;
    for (size_t button = 0; button < kMouseIds.size(); ++button) {
        Pointer& pointer = AcquirePointer(kMouseIds[button], false);
        PointerEventData& data = pointer.data;
        data.Reset();
        data.button = kMouseButtons[button];
        data.position = position;
        data.delta = delta;
        if (button == 0) {
            data.scrollDelta = input.MouseScrollDeltaNow();
            Raycast(eventSystem, data);
        } else {
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
            data.pointerEnter = left.pointerEnter;
        }
        const int index = static_cast<int>(button);
        ProcessButton(eventSystem, pointer, input.MousePressedThisFrame(index), input.MouseReleasedThisFrame(index), false);
    }
    // Only the left button's data is given the scroll, so a wheel turn is sent once a frame, not
    // once per button.
    if (left.IsScrolling())
        ExecuteEvents::ExecuteHierarchy(left.pointerCurrentRaycast.gameObject.Get(), left, ExecuteEvents::scrollHandler);
}

void StandaloneInputModule::Raycast(EventSystem& eventSystem, PointerEventData& data) {
    eventSystem.RaycastAll(data, raycastResults_);
    if (raycastResults_.empty()) {
        data.pointerCurrentRaycast.Clear();
    } else {
        data.pointerCurrentRaycast = raycastResults_.front();
    }
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
}

// A press and release in the same frame run in full, one after the other. A release with no press
// under way is ignored.
void StandaloneInputModule::ProcessButton(EventSystem& eventSystem, Pointer& pointer, bool pressed, bool released, bool cancelled) {
    if (pressed) {
        if (pointer.down) ProcessRelease(pointer.data, true);  // pressed again without a release
        pointer.down = true;
        ProcessPress(eventSystem, pointer.data);
    }
    if (!pointer.down) return;
    ProcessDrag(eventSystem, pointer.data);  // the last movement comes before the release
    if (released) {
        pointer.down = false;
        ProcessRelease(pointer.data, cancelled);
    }
}

void StandaloneInputModule::ProcessPress(EventSystem& eventSystem, PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    eventSystem.DeselectIfSelectionChanged(over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::pointerDownHandler);
    // An object that handles clicks but not pointer-down still has to be recorded as pressed,
    // since ProcessRelease clicks only the recorded object.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::UnscaledTime();
    // Each press is timed against the one before it, not the first: presses on one object at 1.0,
    // 1.2 and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1.
    const bool repeated = pressed && pressed == data.lastPress.Get() && now - data.clickTime < kMultiClickTime;
    data.clickCount = repeated ? data.clickCount + 1 : 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = over;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    data.pointerDrag = drag;
    ExecuteEvents::Execute(drag, data, ExecuteEvents::initializePotentialDrag);
}

void StandaloneInputModule::ProcessDrag(const EventSystem& eventSystem, PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, eventSystem.DragThreshold(), data.useDragThreshold)) {
        data.dragging = true;
        data.eligibleForClick = false;  // a drag is not a click
        ExecuteEvents::Execute(drag, data, ExecuteEvents::beginDragHandler);
    }
    if (!data.dragging) return;
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
        // The drag goes to another object (a scroll view around a button): the press is over.
        ExecuteEvents::Execute(pressed, data, ExecuteEvents::pointerUpHandler);
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the handlers above get the data and may have changed the target.
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::dragHandler);
}

void StandaloneInputModule::ProcessRelease(PointerEventData& data, bool cancelled) {
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute(pressed, data, ExecuteEvents::pointerUpHandler);
    // Looked up from what is under the pointer now: pressing A and letting go over B finds B's
    // handler, which differs from A, so neither is clicked.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    if (!cancelled && pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute(pressed, data, ExecuteEvents::pointerClickHandler);
    }
    if (data.dragging) ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::endDragHandler);

    // A press already taken over by a drag is null here and leaves lastPress as it was.
    if (pressed) data.lastPress = pressed;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

}  // namespace platform
