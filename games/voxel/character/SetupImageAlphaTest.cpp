/*
 * Copies the alpha threshold to the image once, on waking; without an image nothing happens.
 */
#include "games/voxel/character/SetupImageAlphaTest.h"

#include "platform/ui/Image.h"

namespace games::voxel {

void SetupImageAlphaTest::Awake() {
    if (platform::Image* image = _image.Get()) image->alphaHitTestMinimumThreshold = _alphaThreshold;
}

}  // namespace games::voxel
