/*
 * Switches the free-play scene between its modes. Start subscribes to the carousel and then hands
 * it the initial mode; from there each mode the carousel reports reaches PerformModeChange, which
 * recolours the background and swaps the active mode object. _currentGame remembers which object
 * is shown, so that the next change knows what to hide.
 */
#include "games/piano/PlinkaroGameController.h"

#include "games/piano/CarouselController.h"
#include "games/piano/PlinkaroGameModeController.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/utilities/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace games::piano {

void PlinkaroGameController::Constructor(gamesframework::AudioManager& manager) { audioManager = &manager; }

// Constructor has to run before this for the table name to be set; without a manager the step is
// skipped until the next enable.
void PlinkaroGameController::OnEnable() {
    if (audioManager) audioManager->assetTableName = kAssetTableName;
}

void PlinkaroGameController::Start() {
    // The listener must be in place before SetMode, or a change raised by that call would be
    // missed.
    InitializeGame();
    if (CarouselController* carousel = _carouselController.Get()) carousel->SetMode(_initialMode);
}

void PlinkaroGameController::InitializeGame() {
    if (CarouselController* carousel = _carouselController.Get()) {
        // The listener holds a Ref and resolves it on each call, so it does nothing once the
        // controller is gone.
        carousel->PerformModeChange.AddListener([self = platform::Ref<PlinkaroGameController>(this)](PlinkaroMode mode) {
            if (PlinkaroGameController* controller = self.Get()) controller->PerformModeChange(mode);
        });
    }
    // Relies on the piano object being the active one when the scene starts.
    _currentGame = _pianoGame;
}

void PlinkaroGameController::PerformModeChange(PlinkaroMode plinkaroMode) {
    // The colour is set before the early return, so a first change to PIANO still paints the
    // background although no object is swapped.
    if (platform::Image* background = _backgroundImage.Get()) background->color = ModeColor(plinkaroMode);
    const platform::Ref<PlinkaroGameModeController> next = ModeObject(plinkaroMode);
    if (next.Get() == _currentGame.Get()) return;
    if (PlinkaroGameModeController* shown = next.Get()) gamesframework::Extensions::ForceSetActive(shown->GetGameObject(), true);
    // If the new mode has no object, the old one is still hidden and nothing is shown.
    if (PlinkaroGameModeController* hidden = _currentGame.Get()) gamesframework::Extensions::ForceSetActive(hidden->GetGameObject(), false);
    _currentGame = next;
}

platform::Ref<PlinkaroGameModeController> PlinkaroGameController::ModeObject(PlinkaroMode mode) const {
    switch (mode) {
        case PlinkaroMode::ANIMALS:
            return _animalsGame;
        case PlinkaroMode::COLORS:
            return _colorsGame;
        case PlinkaroMode::LEAVES:
            return _leavesGame;
        case PlinkaroMode::NUMBERS:
            return _numbersGame;
        case PlinkaroMode::PIANO:
            return _pianoGame;
        case PlinkaroMode::STARS:
            return _starsGame;
    }
    // A value outside the enum falls back to the piano here and to its red in ModeColor.
    return _pianoGame;
}

platform::Color PlinkaroGameController::ModeColor(PlinkaroMode mode) const {
    switch (mode) {
        case PlinkaroMode::ANIMALS:
            return _green;
        case PlinkaroMode::COLORS:
            return _purple;
        case PlinkaroMode::LEAVES:
            return _orange;
        case PlinkaroMode::NUMBERS:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case PlinkaroMode::PIANO:
            return _red;
        case PlinkaroMode::STARS:
            return _blue;
    }
    return _red;
}

}  // namespace games::piano
