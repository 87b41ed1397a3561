/*
 * Writes an event's id on one Info line and, in the overload with parameters, adds a second entry
 * holding them as JSON.
 */
#include "gamesframework/analytics/VimoLoggerEditor.h"

#include "platform/util/Json.h"

namespace gamesframework {

void VimoLoggerEditor::LogEvent(const std::string& eventId) { logger_.LogInfo("[VimoLoggerEditor] Event: " + eventId); }

void VimoLoggerEditor::LogEvent(const std::string& eventId, const ParameterDictionary& parameters) {
    LogEvent(eventId);
    platform::Json text = platform::Json::object();
    // With an empty dictionary the second entry is still written, as {}.
    for (const auto& [key, value] : parameters) text[key] = value;
    logger_.LogInfo("[VimoLoggerEditor] Parameters:\n" + platform::DumpJson(text));
}

}  // namespace gamesframework
