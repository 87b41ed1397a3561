#pragma once

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "support/EngineTest.h"

namespace games::voxel::testing {

// What scripted fingers do in one frame, or a wait of some frames.
struct TouchAction {
    struct Finger {
        int id;
        platform::TouchPhase phase;
        glm::vec2 position;
    };
    std::vector<Finger> fingers;  // none: a wait
    float seconds = 0.0f;
};

inline TouchAction Press(int finger, glm::vec2 position) { return {{{finger, platform::TouchPhase::Began, position}}}; }
inline TouchAction Move(int finger, glm::vec2 position) { return {{{finger, platform::TouchPhase::Moved, position}}}; }
inline TouchAction MoveTwo(int finger, glm::vec2 position, int secondFinger, glm::vec2 secondPosition) {
    return {{{finger, platform::TouchPhase::Moved, position}, {secondFinger, platform::TouchPhase::Moved, secondPosition}}};
}
inline TouchAction Release(int finger, glm::vec2 position) { return {{{finger, platform::TouchPhase::Ended, position}}}; }
inline TouchAction Cancel(int finger, glm::vec2 position) { return {{{finger, platform::TouchPhase::Canceled, position}}}; }
inline TouchAction Wait(float seconds) { return {{}, seconds}; }

// A scripted case of a touch area's table: the events its journal gets and its state afterwards.
template <class State>
struct ScriptCase {
    const char* name;
    std::vector<TouchAction> script;
    std::vector<std::string> events;
    State state;

    friend void PrintTo(const ScriptCase& scripted, std::ostream* out) { *out << scripted.name; }
};

// A screen of the given size with an event system and one overlay canvas (canvas units are screen
// pixels). Frames are 0.03 s, so no press time lands on the 0.2 s, 0.5 s or 1 s thresholds.
class VoxelTouchTest : public platform::testing::EngineTest {
protected:
    static constexpr float kFrame = 0.03f;

    void MakeScreen(int width, int height) {
        engine().Device().screenWidth = width;
        engine().Device().screenHeight = height;
        platform::GameObject& events = platform::GameObject::Create("EventSystem");
        events.AddComponent<platform::EventSystem>();
        events.AddComponent<platform::StandaloneInputModule>();
        canvas = &platform::GameObject::Create("Canvas").AddComponent<platform::Canvas>();
        canvas->GetGameObject().AddComponent<platform::GraphicRaycaster>();
        screen = {static_cast<float>(width), static_cast<float>(height)};
    }

    // A raycast image of the given size whose bottom-left corner sits at `corner`, in screen pixels.
    platform::Image& MakeImage(platform::Transform& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        platform::RectTransform& rect = parent.GetGameObject().AddChild(name).AddRectTransform();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return rect.GetGameObject().AddComponent<platform::Image>();
    }
    platform::Image& MakeFullScreenImage(const std::string& name) {
        return MakeImage(canvas->GetGameObject().GetTransform(), name, {0.0f, 0.0f}, screen);
    }

    void StepFrames(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine().Step(kFrame);
    }
    // Each action's fingers are injected, then one frame is stepped; a wait steps its frames.
    void Run(const std::vector<TouchAction>& script) {
        for (const TouchAction& action : script) {
            if (action.fingers.empty()) {
                StepFrames(static_cast<int>(std::lround(action.seconds / kFrame)));
                continue;
            }
            for (const TouchAction::Finger& finger : action.fingers)
                engine().GetInput().InjectTouch(finger.id, finger.phase, finger.position);
            StepFrames();
        }
    }

public:
    // Seconds since the last press began, as the journal shows them.
    std::string SincePress() const { return fmt::format("{:.2f}", platform::Time::TimeSinceStart() - pressTime_); }
    void NotePress() { pressTime_ = platform::Time::TimeSinceStart(); }

    static std::string Point(glm::vec2 point) { return fmt::format("({:g},{:g})", point.x, point.y); }

protected:
    platform::Canvas* canvas = nullptr;
    glm::vec2 screen{0.0f};

private:
    float pressTime_ = 0.0f;
};

// Subscribes a touch area's one-finger events: long-press states and taps go to the journal with the
// seconds since the press ("Detected@0.21"; a run of Hold events becomes "Hold@1.02..1.14"), progress
// values and drag positions to their own lists.
template <class Area>
class GestureRecorder {
public:
    GestureRecorder(Area& area, VoxelTouchTest& test, std::vector<std::string>& journal) : journal_(journal) {
        area.OnLongPress.AddListener([this, &test](typename Area::LongPressState state, glm::vec2) {
            if (state == Area::LongPressState::Begin) test.NotePress();
            Note(Name(state), test.SincePress());
        });
        area.OnTap.AddListener([this, &test](glm::vec2 position) { Note("Tap" + VoxelTouchTest::Point(position), test.SincePress()); });
        area.OnLongPressProgress.AddListener([this](float value) { progress.push_back(value); });
        area.OnDragEvent.AddListener([this](glm::vec2 position) { drags.push_back(position); });
    }

    std::vector<float> progress;
    std::vector<glm::vec2> drags;

private:
    static const char* Name(typename Area::LongPressState state) {
        switch (state) {
            case Area::LongPressState::Begin:
                return "Begin";
            case Area::LongPressState::Hold:
                return "Hold";
            case Area::LongPressState::Detected:
                return "Detected";
            case Area::LongPressState::Failed:
                return "Failed";
            case Area::LongPressState::End:
                return "End";
        }
        return "?";
    }
    void Note(const std::string& what, const std::string& when) {
        if (what == "Hold" && lastWasHold_) {
            journal_.back() = journal_.back().substr(0, journal_.back().find("..")) + ".." + when;
            return;
        }
        lastWasHold_ = what == "Hold";
        journal_.push_back(what + "@" + when);
    }

    std::vector<std::string>& journal_;
    bool lastWasHold_ = false;
};

// A full-screen touch area of the given kind whose one-finger events the recorder keeps.
template <class Area>
class TouchAreaTest : public VoxelTouchTest {
protected:
    void MakeArea(int width = 1280, int height = 720) {
        MakeScreen(width, height);
        area = &MakeFullScreenImage("TouchArea").GetGameObject().AddComponent<Area>();
        recorder = std::make_unique<GestureRecorder<Area>>(*area, *this, journal);
    }
    void ExpectScript(const ScriptCase<typename Area::DetectionState>& scripted) {
        Run(scripted.script);
        EXPECT_THAT(journal, ::testing::ElementsAreArray(scripted.events));
        EXPECT_EQ(area->State(), scripted.state);
    }

    Area* area = nullptr;
    std::unique_ptr<GestureRecorder<Area>> recorder;
};

}  // namespace games::voxel::testing
