#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace games::coloringbook {

// A click on its object lets the canvas's page go and opens `SceneName` in place of every loaded
// scene, past the game's scene flow and its history.
class OpenSceneOnClickController : public platform::Component, public platform::IPointerClickHandler {
public:
    std::string SceneName;

    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace games::coloringbook
