#pragma once

namespace platform {
class Engine;
}

namespace gamesframework {

// Registers the scene "GamesEntryScene" (loading screen, game loader and the framework's installers)
// and the prefabs its installers instantiate.
void RegisterGamesEntryScene(platform::Engine& engine);

}  // namespace gamesframework
