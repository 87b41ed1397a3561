#include "host/GameIdExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "games/coloringbook/ColoringBookHandler.h"
#include "games/giftaroo/GiftarooHandler.h"
#include "games/linavo/LinavoHandler.h"
#include "games/memory/MemoryHandler.h"
#include "games/pet/VirtualPetHandler.h"
#include "games/piano/PianoHandler.h"
#include "games/pipoloop/PipoloopHandler.h"
#include "games/puzzle/PuzzleGameHandler.h"
#include "games/voxel/VoxelHandler.h"
#include "platform/util/StringFormat.h"

namespace host {
namespace {

using gamesframework::AbstractGameHandler;
using gamesframework::GameConfig;

constexpr std::array<std::string_view, 9> kNames = {"linavo", "voxel", "coloring_book", "pet", "memory",
                                                    "puzzle", "giftaroo", "pipoloop", "piano"};

[[noreturn]] void ThrowInvalid(GameId id) {
    throw std::invalid_argument(platform::Format("GameId: Game id {0} is invalid", static_cast<int32_t>(id)));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

template <class Handler>
std::shared_ptr<AbstractGameHandler> Make(std::shared_ptr<GameConfig> config, AbstractGameHandler::CloseCallback onClose) {
    return std::make_shared<Handler>(std::move(config), std::move(onClose));
}

}  // namespace

std::string GameIdExtensions::GameIdToString(GameId id) {
    const auto value = static_cast<int32_t>(id);
    if (value < 0 || value >= static_cast<int32_t>(kNames.size())) ThrowInvalid(id);
    return std::string(kNames[static_cast<size_t>(value)]);
}

std::optional<GameId> GameIdExtensions::GameIdFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<GameId>(i);
    }
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsIgnoringCase(kNames[i], name)) return static_cast<GameId>(i);
    }
    return std::nullopt;
}

std::shared_ptr<AbstractGameHandler> GameIdExtensions::CreateGameHandler(GameId gameId, std::shared_ptr<GameConfig> config,
                                                                         AbstractGameHandler::CloseCallback onCloseGame) {
    switch (gameId) {
        case GameId::linavo: return Make<games::linavo::LinavoHandler>(std::move(config), std::move(onCloseGame));
        case GameId::voxel: return Make<games::voxel::VoxelHandler>(std::move(config), std::move(onCloseGame));
        case GameId::coloring_book: return Make<games::coloringbook::ColoringBookHandler>(std::move(config), std::move(onCloseGame));
        case GameId::pet: return Make<games::pet::VirtualPetHandler>(std::move(config), std::move(onCloseGame));
        case GameId::memory: return Make<games::memory::MemoryHandler>(std::move(config), std::move(onCloseGame));
        case GameId::puzzle: return Make<games::puzzle::PuzzleGameHandler>(std::move(config), std::move(onCloseGame));
        case GameId::giftaroo: return Make<games::giftaroo::GiftarooHandler>(std::move(config), std::move(onCloseGame));
        case GameId::pipoloop: return Make<games::pipoloop::PipoloopHandler>(std::move(config), std::move(onCloseGame));
        case GameId::piano: return Make<games::piano::PianoHandler>(std::move(config), std::move(onCloseGame));
    }
    ThrowInvalid(gameId);
}

}  // namespace host
