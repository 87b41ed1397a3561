#pragma once

#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/util/EngineLog.h"

namespace platform {

// How the content system's messages name things and report the faults of its operations.

inline std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

inline void LogContentError(const std::string& operation, const std::string& what) {
    EngineLog::Error("ContentSystem." + operation + ": " + what);
}

inline ContentError UnknownKeyError(const std::string& key) { return ContentError("No content is found for the key " + Quoted(key)); }

}  // namespace platform
