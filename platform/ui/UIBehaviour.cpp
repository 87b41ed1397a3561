#include "platform/ui/UIBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& UIBehaviour::GetRectTransform() const {
    // Attaching the component made the object a UI object.
    return *GetGameObject().GetRectTransform();
}

}  // namespace platform
