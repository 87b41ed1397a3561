#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace uiframework {

// The loading spinner: hidden when created, shown and hidden through its canvas group.
class LoadingIndicator : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Awake() override;

    void SetVisible(bool visible);
};

}  // namespace uiframework
