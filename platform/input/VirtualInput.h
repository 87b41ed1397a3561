#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineOwned.h"
#include "platform/util/EngineLog.h"

namespace platform {

// The registry of named virtual axes and buttons ("Horizontal", "Jump", ...) that on-screen controls
// and the host's keys set and game code reads. A name is registered once: a second registration is
// refused with an error line and the first stays. An axis value counts from the moment it is set. A
// press or a release of a button counts from the next input step, for one frame: presses and
// releases that come in one frame are seen one frame each, in order. Reading or setting a name that
// is not registered logs a warning the first time and reads 0 or false; those lines go to the
// engine log unless a game hands the registry a log of its own. The engine owns one registry; the
// static calls reach the running engine's, from the main thread.
class VirtualInput : public EngineOwned<VirtualInput> {
public:
    using Log = std::function<void(LogLevel level, std::string_view text)>;

    VirtualInput() = default;

    // Where the registry's warnings and errors go from now on; an empty log is the engine log again.
    // Returns the log it replaces.
    static Log SetLog(Log log);

    // False, with an error line, when the name is empty or taken.
    static bool RegisterVirtualAxis(std::string_view name);
    static bool RegisterVirtualButton(std::string_view name);
    static void UnRegisterVirtualAxis(std::string_view name);
    static void UnRegisterVirtualButton(std::string_view name);
    static bool AxisExists(std::string_view name);
    static bool ButtonExists(std::string_view name);

    static float GetAxis(std::string_view name);
    // A value that is not finite is refused with an error line.
    static void SetAxis(std::string_view name, float value);

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);

    // The frame loop's input step: the presses and releases set since the last one take effect.
    void BeginFrame();

private:
    struct Button {
        bool held = false;
        bool pressed = false;       // this frame
        bool released = false;      // this frame
        std::vector<bool> changes;  // set since the last input step, oldest first
    };
    // The registered names of one kind, and the unregistered ones logged already (registering a
    // name forgets it, so it is logged again after it is unregistered).
    template <class Entry>
    struct Names {
        std::map<std::string, Entry, std::less<>> entries;
        std::set<std::string, std::less<>> reported;
    };

    template <class Entry>
    static bool Register(Names<Entry>& names, std::string_view name, const char* operation);
    // Null, with a warning the first time for this name, when it is not registered.
    template <class Entry>
    static Entry* Find(Names<Entry>& names, std::string_view name, const char* operation);
    static void QueueChange(std::string_view name, bool pressed, const char* operation);
    static void Write(LogLevel level, std::string_view text);
    static void TakeNextChange(Button& button);

    Log log_;
    Names<float> axes_;
    Names<Button> buttons_;
};

}  // namespace platform
