#pragma once

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/StandaloneInputModule.h"

namespace platform::testing {

// Writes the press events it receives, with its label, to a journal.
class PressRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    PressRecorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnPointerDown(PointerEventData& data) override { Note("Down", data); }
    void OnPointerUp(PointerEventData& data) override { Note("Up", data); }
    void OnPointerClick(PointerEventData& data) override { Note("Click", data); }

private:
    void Note(const char* what, const PointerEventData& data) {
        journal_.push_back(label_ + "." + what + (data.pointerId == 0 ? "" : "#" + std::to_string(data.pointerId)));
    }
    std::vector<std::string>& journal_;
    std::string label_;
};

// Writes the drag events it receives to a journal and keeps the last event's position and delta.
class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    DragRecorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnInitializePotentialDrag(PointerEventData& data) override { Note("InitDrag", data); }
    void OnBeginDrag(PointerEventData& data) override { Note("BeginDrag", data); }
    void OnDrag(PointerEventData& data) override { Note("Drag", data); }
    void OnEndDrag(PointerEventData& data) override { Note("EndDrag", data); }

    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};

private:
    void Note(const char* what, const PointerEventData& data) {
        journal_.push_back(label_ + "." + what);
        position = data.position;
        delta = data.delta;
    }
    std::vector<std::string>& journal_;
    std::string label_;
};

// A 1000 x 800 screen at 160 dpi (a drag threshold of 10 pixels), an event system and one overlay
// canvas with a graphic raycaster; world units are screen pixels.
class UiEventsTest : public UiTest {
protected:
    UiEventsTest() {
        SetScreen(1000, 800, 160.0f);
        GameObject& events = GameObject::Create("EventSystem");
        eventSystem = &events.AddComponent<EventSystem>();
        events.AddComponent<StandaloneInputModule>();
        canvas = &MakeCanvas();
        raycaster = &canvas->GetGameObject().AddComponent<GraphicRaycaster>();
    }

    // An image of the given size whose bottom-left corner sits at `corner` in screen pixels.
    static Image& MakeImage(RectTransform& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        RectTransform& rect = MakeRect(parent, name, size);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(corner);
        return rect.GetGameObject().AddComponent<Image>();
    }
    Image& MakeImage(const std::string& name, glm::vec2 corner, glm::vec2 size) {
        return MakeImage(canvas->GetRectTransform(), name, corner, size);
    }

    void Touch(int finger, TouchPhase phase, glm::vec2 position) { engine().GetInput().InjectTouch(finger, phase, position); }
    // A finger pressed and released at a point, one frame each.
    void Tap(glm::vec2 position, int finger = 0) {
        Touch(finger, TouchPhase::Began, position);
        Step();
        Touch(finger, TouchPhase::Ended, position);
        Step();
    }

    EventSystem* eventSystem = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

}  // namespace platform::testing
