/*
 * Holds the scene references, colours and current mode of the free-play controller. The references
 * are filled in from outside, and the audio manager arrives through Construct. The starting mode
 * is static, so it can be chosen before a controller exists.
 */
#pragma once

#include "games/piano/PlinkaroMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace gamesframework {
class AudioManager;
}

namespace platform {
class Image;
}

namespace games::piano {

class CarouselController;
class PlinkaroGameModeController;

// The free-play scene: the carousel's mode changes swap the mode object and the background colour.
class PlinkaroGameController : public platform::Component {
public:
    using PlinkaroMode = piano::PlinkaroMode;
    static constexpr const char* kAssetTableName = "PlinkaroAssetTable";

    // Any of these references may be empty: the controller checks each one before using it.
    platform::Ref<platform::Image> _backgroundImage;
    platform::Ref<CarouselController> _carouselController;
    platform::Ref<PlinkaroGameModeController> _animalsGame;
    platform::Ref<PlinkaroGameModeController> _colorsGame;
    platform::Ref<PlinkaroGameModeController> _leavesGame;
    platform::Ref<PlinkaroGameModeController> _numbersGame;
    platform::Ref<PlinkaroGameModeController> _pianoGame;
    platform::Ref<PlinkaroGameModeController> _starsGame;
    // Background colours by mode: blue for stars, green for animals, orange for leaves, purple for
    // colors, red for piano. Numbers uses a white written directly in ModeColor.
    platform::Color _blue{0.15f, 0.66f, 0.88f, 1.0f};
    platform::Color _green{0.22f, 0.7f, 0.29f, 1.0f};
    platform::Color _orange{0.98f, 0.69f, 0.25f, 1.0f};
    platform::Color _purple{0.57f, 0.15f, 0.56f, 1.0f};
    platform::Color _red{0.92f, 0.1f, 0.14f, 1.0f};

    void Constructor(gamesframework::AudioManager& audioManager);
    void Construct(gamesframework::AudioManager& manager) { Constructor(manager); }

    void OnEnable() override;
    void Start() override;

    void InitializeGame();
    void PerformModeChange(PlinkaroMode plinkaroMode);
    // Takes effect only if called before Start, which reads the value once.
    static void SetInitialPianoMode(PlinkaroMode mode) { _initialMode = mode; }
    PlinkaroGameModeController* CurrentGame() const { return _currentGame.Get(); }

private:
    platform::Ref<PlinkaroGameModeController> ModeObject(PlinkaroMode mode) const;
    platform::Color ModeColor(PlinkaroMode mode) const;

    // Empty until InitializeGame points it at the piano object.
    platform::Ref<PlinkaroGameModeController> _currentGame;
    // Shared by all controllers and not reset after use, so a later scene starts in the last mode
    // set here.
    static inline PlinkaroMode _initialMode = PlinkaroMode::PIANO;
    // Not owned; the manager must outlive its use in OnEnable.
    gamesframework::AudioManager* audioManager = nullptr;
};

}  // namespace games::piano
