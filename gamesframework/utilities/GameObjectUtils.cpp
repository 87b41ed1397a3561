/*
 * Cuts the marker out of a copy of the object's name and writes the result back once.
 */
#include "gamesframework/utilities/GameObjectUtils.h"

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace gamesframework {

void GameObjectUtils::RemoveCloneFromName(platform::GameObject& gameObject) {
    constexpr std::string_view clone = "(Clone)";
    std::string name = gameObject.Name();
    // Each search resumes at the last cut, so "Box(Clone)(Clone)" ends as "Box".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at)) name.erase(at, clone.size());
    gameObject.SetName(std::move(name));
}

}  // namespace gamesframework
