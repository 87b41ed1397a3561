#pragma once

#include <string>
#include <string_view>

#include "platform/util/Json.h"

namespace gamesframework {

// A serialized reference to a scene by name.
struct ScenePicker {
    std::string sceneName;
    std::string assetPath;  // kept for editing tools, never read at run time

    // {"sceneName": ..., "assetPath": ...}; throws JsonError without a scene name.
    static ScenePicker FromJson(const platform::Json& json) {
        return ScenePicker{platform::Require<std::string>(json, "sceneName"), platform::ValueOr<std::string>(json, "assetPath", "")};
    }

    const std::string& Name() const { return sceneName; }
    const std::string& ToString() const { return sceneName; }

    friend std::string operator+(const ScenePicker& picker, std::string_view text) { return picker.sceneName + std::string(text); }
    friend std::string operator+(std::string_view text, const ScenePicker& picker) { return std::string(text) + picker.sceneName; }
};

}  // namespace gamesframework
