#pragma once

#include <string>
#include <vector>

#include "support/RecordingLogger.h"

namespace games::voxel::testing {

// The values of `key` in the analytics events named `name` that the manager logged so far, in order;
// an empty value for an event without the key.
inline std::vector<std::string> LoggedEventValues(const platform::testing::RecordingDestination& log, const std::string& name,
                                                  const std::string& key) {
    std::vector<std::string> values;
    const std::string parameter = " Parameter[" + key + "] = ";
    for (const auto& entry : log.Entries()) {
        // The manager's line: the event and its parameters.
        if (entry.msg.find(" Event: " + name + "\n") == std::string::npos) continue;
        const size_t at = entry.msg.find(parameter);
        values.push_back(
            at == std::string::npos ? "" : entry.msg.substr(at + parameter.size(), entry.msg.find('\n', at) - at - parameter.size()));
    }
    return values;
}

}  // namespace games::voxel::testing
