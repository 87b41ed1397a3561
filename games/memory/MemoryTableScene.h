#pragma once

namespace platform {
class Engine;
}

namespace games::memory {

// The table scene's recipe and the card prefab's.
inline constexpr const char* kMemoryTableScene = "MemoryGame";
inline constexpr const char* kMemoryCardPrefab = "MemoryCard";

// Registers the table scene "MemoryGame" and the card prefab "MemoryCard" with the engine.
//
// The table: an orthographic camera tagged "MainCamera" at (0, 0, -10) showing 9.6 world units of
// height, with a 2D raycaster for the cards' colliders; the sound table ("Flip", "Wrong", "Right",
// "Victory", "Handing", "Withdraw", "MemoryIntro", the last played when the scene starts); the minus
// and plus buttons at the top of a screen canvas; the victory fountain of stars; the level
// controller and the table controller. Pictures and clips come from the "Memory/..." addresses;
// a missing one is logged and left out.
//
// A card: 3.625 world units square; its back faces the camera and its face (a white card with the
// pair's picture on it) is turned away, until "FlipUp" turns its TextureHolder half a turn about y.
void RegisterMemoryTableScene(platform::Engine& engine);

}  // namespace games::memory
