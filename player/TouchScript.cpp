/*
 * LoadTouchScript reads the whole text and passes it to ParseTouchScript, which checks the list
 * event by event. ReadEvent reports a bad event by throwing JsonError; ParseTouchScript catches it
 * and turns it into an error that names the event, and no partial list is returned. A parsed list
 * never goes back in frame number, and TouchScriptFitsRun relies on that when it looks at the last
 * touch alone.
 */
#include "player/TouchScript.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include <fmt/format.h>

#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"

namespace player {
namespace {

constexpr std::array<std::pair<std::string_view, MiniGamesTouchPhase>, 5> kPhases{{
    {"began", MINIGAMES_TOUCH_BEGAN},
    {"moved", MINIGAMES_TOUCH_MOVED},
    {"stationary", MINIGAMES_TOUCH_STATIONARY},
    {"ended", MINIGAMES_TOUCH_ENDED},
    {"canceled", MINIGAMES_TOUCH_CANCELED},
}};

constexpr std::array<std::string_view, 5> kKeys{"frame", "finger", "phase", "x", "y"};

// Names must match exactly, so "Began" is refused.
MiniGamesTouchPhase ReadPhase(const std::string& name) {
    for (const auto& [phaseName, phase] : kPhases) {
        if (phaseName == name) return phase;
    }
    throw platform::JsonError("unknown phase '" + name + "' (began, moved, stationary, ended or canceled)");
}

// One event of the list; throws JsonError for anything that does not fit.
ScriptedTouch ReadEvent(const platform::Json& event) {
    if (!event.is_object()) throw platform::JsonError("is not an object");
    // Keys are checked before values are read, so a misspelt "fingr" is named as unknown instead
    // of "finger" being reported as absent.
    for (const auto& [key, value] : event.items()) {
        bool known = false;
        for (std::string_view name : kKeys) known = known || key == name;
        if (!known) throw platform::JsonError("unknown key '" + key + "'");
    }
    ScriptedTouch touch;
    touch.frame = platform::Require<int>(event, "frame");
    if (touch.frame < 0) throw platform::JsonError("frame " + std::to_string(touch.frame) + " is before the first frame (0)");
    touch.touch.finger = platform::Require<int>(event, "finger");
    if (touch.touch.finger < 0) throw platform::JsonError("finger " + std::to_string(touch.touch.finger) + " is below 0");
    touch.touch.phase = ReadPhase(platform::Require<std::string>(event, "phase"));
    // Positions have no range check here, so a script may touch outside the screen.
    touch.touch.x = platform::Require<float>(event, "x");
    touch.touch.y = platform::Require<float>(event, "y");
    return touch;
}

// Any readable file, a pipe too (--script <(...)); the error says what is wrong with the others.
std::optional<std::string> ReadScriptText(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    if (!std::filesystem::exists(status)) {
        // A file that is not there may come back with or without an error code, so both count as
        // missing. Other codes, such as a parent folder without access, get the second message.
        const bool missing = !code || code == std::errc::no_such_file_or_directory;
        error = missing ? fmt::format("'{}' does not exist", file.string())
                        : fmt::format("'{}' cannot be reached: {}", file.string(), code.message());
        return std::nullopt;
    }
    // Some platforms let a folder be opened as a stream and fail only on reading, so it is caught
    // here with a clearer message.
    if (std::filesystem::is_directory(status)) {
        error = fmt::format("'{}' is a folder, not a script", file.string());
        return std::nullopt;
    }
    // Cleared so that the message below cannot show a code left by an earlier call.
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = fmt::format("'{}' cannot be opened: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::optional<std::string> text = platform::ReadToEnd(stream);
    if (!text) error = fmt::format("'{}' cannot be read to its end", file.string());
    return text;
}

}  // namespace

std::optional<std::vector<ScriptedTouch>> ParseTouchScript(std::string_view text, std::string& error) {
    std::string parseError;
    const std::optional<platform::Json> document = platform::TryParseJson(text, &parseError);
    if (!document) {
        error = "not JSON: " + parseError;
        return std::nullopt;
    }
    if (!document->is_array()) {
        error = "the script is not a JSON list of touches";
        return std::nullopt;
    }
    std::vector<ScriptedTouch> touches;
    touches.reserve(document->size());
    for (const platform::Json& event : *document) {
        // The list's size is this event's 0-based number, since each earlier event was added. The
        // text is built before push_back changes that size.
        const std::string name = "event " + std::to_string(touches.size()) + ": ";
        try {
            touches.push_back(ReadEvent(event));
        } catch (const platform::JsonError& problem) {
            error = name + problem.what();
            return std::nullopt;
        }
        // Compares each event with the one before it: frames 5, 5, 7 pass, while 5, 7, 6 fail at
        // event 2.
        if (touches.size() > 1 && touches.back().frame < touches[touches.size() - 2].frame) {
            error = name + "frame " + std::to_string(touches.back().frame) + " comes after frame " +
                    std::to_string(touches[touches.size() - 2].frame) + "; the events must be in frame order";
            return std::nullopt;
        }
    }
    return touches;
}

std::optional<std::vector<ScriptedTouch>> LoadTouchScript(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadScriptText(file, error);
    if (!text) return std::nullopt;
    // Empty text gets its own message, which also shows how to write a script without touches.
    if (text->empty()) {
        error = fmt::format("'{}' is empty (a script without touches is [])", file.string());
        return std::nullopt;
    }
    auto touches = ParseTouchScript(*text, error);
    // Puts the file's name in front of the parser's message, as in 'taps.json': event 2: and so
    // on.
    if (!touches) error = fmt::format("'{}': {}", file.string(), error);
    return touches;
}

bool TouchScriptFitsRun(const std::vector<ScriptedTouch>& touches, int frames, std::string& error) {
    // Frames count from 0, so a run of 600 frames ends with frame 599: a last touch at 599 fits,
    // one at 600 does not.
    if (touches.empty() || touches.back().frame < frames) return true;
    error = "the script's last touch comes at frame " + std::to_string(touches.back().frame) + ", but the run stops after " +
            std::to_string(frames) + " frames";
    return false;
}

}  // namespace player
