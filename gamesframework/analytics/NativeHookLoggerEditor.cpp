/*
 * Formats play, exit and event calls as text on the injected logger. An event takes three Info
 * lines: its name, its parameters as JSON, and their count.
 */
#include "gamesframework/analytics/NativeHookLoggerEditor.h"

#include "gamesframework/analytics/NativeAnalyticsEvent.h"
#include "platform/util/Json.h"

namespace gamesframework {
namespace {

const char* TypeName(AnalyticsParameterType type) {
    switch (type) {
        case AnalyticsParameterType::String:
            return "String";
        case AnalyticsParameterType::Boolean:
            return "Boolean";
        case AnalyticsParameterType::Number:
            return "Number";
    }
    // Reached only by a value outside the three enumerators, such as an integer 3 cast to the
    // type.
    return "Unknown";
}

std::string ParametersText(const std::optional<std::vector<AnalyticsParameter>>& parameters) {
    if (!parameters) return "null";
    platform::Json list = platform::Json::array();
    for (const AnalyticsParameter& parameter : *parameters) {
        // Each inner pair starts with a string, so the JSON library reads the outer braces as one
        // object and not as an array of arrays.
        list.push_back({{"Name", parameter.Name}, {"StringValue", parameter.StringValue}, {"Type", TypeName(parameter.Type)}});
    }
    return platform::DumpJson(list);
}

}  // namespace

void NativeHookLoggerEditor::LogPlayGame(const std::string& gameName, const std::string& analyticsName, const std::string& origin) {
    logger_.LogInfo(std::string(_tag) + "LogPlayGame: " + gameName + " " + analyticsName + " " + origin);
}

void NativeHookLoggerEditor::LogExitGame(const std::string& gameName, const std::string& packName, const std::string& origin) {
    logger_.LogInfo(std::string(_tag) + "LogExitGame: " + gameName + " " + packName + " " + origin);
}

void NativeHookLoggerEditor::LogEvent(const NativeAnalyticsEvent& nativeAnalyticsEvent) {
    const auto& parameters = nativeAnalyticsEvent.AnalyticsParameters();
    logger_.LogInfo(std::string(_tag) + "Event: " + nativeAnalyticsEvent.Name());
    logger_.LogInfo(std::string(_tag) + "Parameters:\n" + ParametersText(parameters));
    // An absent list counts as 0, just as an empty one does; the line before tells them apart,
    // with null for absent and [] for empty.
    logger_.LogInfo(std::to_string(parameters ? parameters->size() : 0));
}

}  // namespace gamesframework
