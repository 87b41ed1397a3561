#pragma once

#include <memory>

#include "games/coloringbook/canvas/PageConfigBase.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventInterfaces.h"

namespace games::coloringbook {

class PaintingCanvas;

// A click on its object puts its page on the painting canvas.
class SetActivePageconfig : public platform::Component, public platform::IPointerClickHandler {
public:
    std::shared_ptr<PageConfigBase> PageConfig;
    platform::Ref<PaintingCanvas> Canvas;

    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace games::coloringbook
