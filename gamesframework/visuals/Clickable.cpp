/*
 * Keeps a single click callback, which each AddOnClickCallback call replaces, and runs it from
 * OnMouseUpAsButton while the component is enabled.
 */
#include "gamesframework/visuals/Clickable.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void Clickable::AddOnClickCallback(std::function<void()> clickCallback) { OnClick = std::move(clickCallback); }

void Clickable::Start() {
    if (!GetComponent<platform::Collider2D>())
        platform::EngineLog::Warning("Clickable: '" + GetGameObject().Name() + "' has no 2D collider, so it can never be clicked");
}

void Clickable::OnMouseUpAsButton() {
    // The empty check is needed because calling an empty std::function throws
    // std::bad_function_call.
    if (!isEnable_ || !OnClick) return;
    // On a copy, so a callback that replaces itself keeps running.
    const std::function<void()> click = OnClick;
    click();
}

}  // namespace gamesframework
