#include "gamesframework/visuals/ButtonEventHandler.h"

#include <utility>

namespace gamesframework {
namespace {

// On a copy, so an action that calls Setup does not replace itself while it runs.
void Run(const std::function<void()>& action) {
    if (!action) return;
    const std::function<void()> running = action;
    running();
}

}  // namespace

void ButtonEventHandler::Setup(std::function<void()> onPointerDown, std::function<void()> onPointerUp) {
    _onButtonPointerDown = std::move(onPointerDown);
    _onButtonPointerUp = std::move(onPointerUp);
}

void ButtonEventHandler::OnPointerDown(platform::PointerEventData& eventData) {
    platform::Button::OnPointerDown(eventData);
    Run(_onButtonPointerDown);
}

void ButtonEventHandler::OnPointerUp(platform::PointerEventData& eventData) {
    platform::Button::OnPointerUp(eventData);
    Run(_onButtonPointerUp);
}

void ButtonEventHandler::OnDestroy() {
    platform::Button::OnDestroy();
    _onButtonPointerDown = nullptr;
    _onButtonPointerUp = nullptr;
}

}  // namespace gamesframework
