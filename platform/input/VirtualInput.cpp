/*
 * Keeps named axes and buttons in two maps and serves them through static calls on the current
 * registry. Register adds a name, and Find is the shared lookup behind the reads, writes and
 * removals, so an unknown name is reported in one place. SetAxis writes its value at once, while
 * button changes are queued per button and BeginFrame takes at most one effective change from each
 * queue. Messages pass through Write, which picks the registry's own log or the engine's.
 */
#include "platform/input/VirtualInput.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace platform {

VirtualInput::Log VirtualInput::SetLog(Log log) { return std::exchange(Current().log_, std::move(log)); }

void VirtualInput::Write(LogLevel level, std::string_view text) {
    const Log& log = Current().log_;
    if (log) {
        log(level, text);
    } else {
        EngineLog::Write(level, text);
    }
}

template <class Entry>
bool VirtualInput::Register(Names<Entry>& names, std::string_view name, const char* operation) {
    if (name.empty()) {
        Write(LogLevel::Error, fmt::format("VirtualInput.{}: a name is needed; nothing is registered", operation));
        return false;
    }
    // try_emplace leaves an existing entry untouched, so a refused registration cannot reset its
    // value. A new axis starts at 0 and a new button as not held.
    if (!names.entries.try_emplace(std::string(name)).second) {
        Write(LogLevel::Error, fmt::format("VirtualInput.{}: '{}' is registered already; the first registration stays", operation, name));
        return false;
    }
    if (auto reported = names.reported.find(name); reported != names.reported.end()) names.reported.erase(reported);
    return true;
}

template <class Entry>
Entry* VirtualInput::Find(Names<Entry>& names, std::string_view name, const char* operation) {
    if (auto found = names.entries.find(name); found != names.entries.end()) return &found->second;
    // emplace succeeds only the first time a name is added. The set is shared by all operations on
    // one kind, so a warning from GetAxis also silences a later SetAxis on the same name.
    if (names.reported.emplace(name).second) {
        Write(LogLevel::Warning,
              fmt::format("VirtualInput.{}: '{}' is not registered; it is ignored and reads as nothing pressed", operation, name));
    }
    return nullptr;
}

bool VirtualInput::RegisterVirtualAxis(std::string_view name) { return Register(Current().axes_, name, "RegisterVirtualAxis"); }

bool VirtualInput::RegisterVirtualButton(std::string_view name) { return Register(Current().buttons_, name, "RegisterVirtualButton"); }

void VirtualInput::UnRegisterVirtualAxis(std::string_view name) {
    Names<float>& axes = Current().axes_;
    // Erases through an iterator, since std::map::erase accepts a string_view key only from C++23
    // on.
    if (Find(axes, name, "UnRegisterVirtualAxis")) axes.entries.erase(axes.entries.find(name));
}

void VirtualInput::UnRegisterVirtualButton(std::string_view name) {
    Names<Button>& buttons = Current().buttons_;
    if (Find(buttons, name, "UnRegisterVirtualButton")) buttons.entries.erase(buttons.entries.find(name));
}

bool VirtualInput::AxisExists(std::string_view name) { return Current().axes_.entries.contains(name); }

bool VirtualInput::ButtonExists(std::string_view name) { return Current().buttons_.entries.contains(name); }

float VirtualInput::GetAxis(std::string_view name) {
    const float* value = Find(Current().axes_, name, "GetAxis");
    return value ? *value : 0.0f;
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Write(LogLevel::Error, fmt::format("VirtualInput.SetAxis: the value of '{}' is not finite; the axis keeps its value", name));
        return;
    }
    if (float* axis = Find(Current().axes_, name, "SetAxis")) *axis = value;
}

bool VirtualInput::GetButton(std::string_view name) {
    const Button* button = Find(Current().buttons_, name, "GetButton");
    return button && button->held;
}

bool VirtualInput::GetButtonDown(std::string_view name) {
    const Button* button = Find(Current().buttons_, name, "GetButtonDown");
    return button && button->pressed;
}

bool VirtualInput::GetButtonUp(std::string_view name) {
    const Button* button = Find(Current().buttons_, name, "GetButtonUp");
    return button && button->released;
}

void VirtualInput::SetButtonDown(std::string_view name) { QueueChange(name, true, "SetButtonDown"); }

void VirtualInput::SetButtonUp(std::string_view name) { QueueChange(name, false, "SetButtonUp"); }

void VirtualInput::QueueChange(std::string_view name, bool pressed, const char* operation) {
    // Only queued here: GetButton keeps its answer until the next BeginFrame.
    if (Button* button = Find(Current().buttons_, name, operation)) button->changes.push_back(pressed);
}

void VirtualInput::BeginFrame() {
    for (auto& [name, button] : buttons_.entries) TakeNextChange(button);
}

// One change a frame, so a press and its release in one frame are each seen; repeats change nothing.
void VirtualInput::TakeNextChange(Button& button) {
    // Cleared in every step, so both flags last one frame even when nothing is queued.
    button.pressed = false;
    button.released = false;
    // Counts the changes used up in this step: leading repeats of the current state, then one real
    // change. With the button up and press, press, release queued, the first step takes one press
    // and leaves two entries. The next step skips the repeated press and takes the release, which
    // empties the queue.
    size_t taken = 0;
    while (taken < button.changes.size() && button.changes[taken] == button.held) ++taken;
    if (taken < button.changes.size()) {
        button.held = button.changes[taken];
        button.pressed = button.held;
        button.released = !button.held;
        ++taken;
    }
    button.changes.erase(button.changes.begin(), button.changes.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace platform
