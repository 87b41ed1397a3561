#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace platform {
class Engine;
}

namespace gamesframework {

// What the host needs of one game to launch it. Each game exports one; the host lists them.
struct GameDescriptor {
    using HandlerFactory = std::shared_ptr<AbstractGameHandler> (*)(std::shared_ptr<GameConfig> config,
                                                                    AbstractGameHandler::CloseCallback onCloseGame);
    using SceneRegistration = void (*)(platform::Engine& engine);

    // The number the host sends for the game: its value of the host's GameId.
    int32_t id = -1;
    // The wire name of "game_id", also the gameId of the game's config.
    std::string_view name;
    HandlerFactory createHandler = nullptr;
    // Registers the game's scene and prefab recipes at library start-up; null for a game without any.
    SceneRegistration registerScenes = nullptr;
};

template <class Handler>
std::shared_ptr<AbstractGameHandler> MakeGameHandler(std::shared_ptr<GameConfig> config, AbstractGameHandler::CloseCallback onCloseGame) {
    return std::make_shared<Handler>(std::move(config), std::move(onCloseGame));
}

}  // namespace gamesframework
