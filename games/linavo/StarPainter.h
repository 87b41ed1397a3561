#pragma once

#include <memory>
#include <vector>

#include "gamesframework/scenedata/IntVariable.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace games::linavo {

// Star slots showing a count: the first `count` slots get a painted star drawn at random from
// paintedStarSprites, the others the empty star.
class StarPainter : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> emptyStarSprite;
    std::vector<std::shared_ptr<platform::Sprite>> paintedStarSprites;
    std::vector<platform::Ref<platform::Image>> stars;

    // The count is clamped to 0..the number of slots.
    void PaintStars(int count);
    void PaintStars(const gamesframework::IntVariable& countVar) { PaintStars(countVar.Value()); }
};

}  // namespace games::linavo
