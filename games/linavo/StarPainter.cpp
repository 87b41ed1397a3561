/*
 * Assigns a sprite to every live slot on each call, so a lower count also clears stars painted
 * earlier. Each painted slot draws its own sprite, so the same one can appear twice.
 */
#include "games/linavo/StarPainter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace games::linavo {

void StarPainter::PaintStars(int count) {
    // With three slots, a count of 5 paints 3 and a count of -1 paints none.
    const int painted = std::clamp(count, 0, static_cast<int>(stars.size()));
    if (painted > 0 && paintedStarSprites.empty()) {
        platform::EngineLog::Error("StarPainter on '" + GetGameObject().Name() + "': no painted star sprite; the stars stay empty");
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        platform::Image* slot = stars[i].Get();
        if (!slot) continue;
        if (static_cast<int>(i) < painted && !paintedStarSprites.empty()) {
            const int pick = platform::Engine::Current().GetRandom().Range(0, static_cast<int>(paintedStarSprites.size()));
            slot->sprite = paintedStarSprites[static_cast<size_t>(pick)];
        } else {
            slot->sprite = emptyStarSprite;
        }
    }
}

}  // namespace games::linavo
