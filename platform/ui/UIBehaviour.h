#pragma once

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

// Base of the UI components: adding one makes its object a UI object (it gets a RectTransform).
class UIBehaviour : public Component {
public:
    RectTransform& GetRectTransform() const;

protected:
    bool RequiresRectTransform() const override { return true; }
};

}  // namespace platform
