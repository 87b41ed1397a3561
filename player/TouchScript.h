#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/TouchEvent.h"

namespace player {

// A touch to replay, seen by the frame with that 0-based number.
struct ScriptedTouch {
    int frame = 0;
    TouchEvent touch;

    friend bool operator==(const ScriptedTouch&, const ScriptedTouch&) = default;
};

// Reads a JSON list of {"frame", "finger", "phase", "x", "y"} objects in frame order (equal frames
// keep their order). Phases: "began", "moved", "stationary", "ended", "canceled". Returns nothing and
// fills `error`, naming the event, for text that is not such a list.
std::optional<std::vector<ScriptedTouch>> ParseTouchScript(std::string_view text, std::string& error);

// The script in a file, or a pipe; a missing, unreadable or empty one is an error too.
std::optional<std::vector<ScriptedTouch>> LoadTouchScript(const std::filesystem::path& file, std::string& error);

// False, with `error`, when a touch comes at or after frame `frames`, which a run of that many frames
// never reaches.
bool TouchScriptFitsRun(const std::vector<ScriptedTouch>& touches, int frames, std::string& error);

}  // namespace player
