/*
 * Passes a pointer press on to the registered listeners, without its event data.
 */
#include "games/voxel/ui/PointerDownTrigger.h"

namespace games::voxel {

void PointerDownTrigger::OnPointerDown(platform::PointerEventData& /*eventData*/) { onPointerDown_.Invoke(); }

}  // namespace games::voxel
