/*
 * Turns a host message into a game launch. The message goes to the metadata loader, which
 * publishes the parsed value, and the subscription made in Start passes each filled value on to
 * the scene loader. Construct must therefore run before Start and before the first message.
 * Parsing and launching catch their own errors, so a bad message and a failed launch are logged
 * differently and neither stops later messages.
 */
#include "host/GameInitializer.h"

#include <exception>

#include "host/GameIdExtensions.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"

namespace host {

// Listening begins at construction, ahead of Start, so an early message is stored by the loader
// instead of being lost.
GameInitializer::GameInitializer() { ListenMessage(kMessageMethod, &GameInitializer::SetGameMetadata); }

void GameInitializer::Construct(IGameMetadataLoader& gameMetadataLoader, IGameSceneLoader& gameSceneLoader) {
    gameMetadataLoader_ = &gameMetadataLoader;
    gameSceneLoader_ = &gameSceneLoader;
}

void GameInitializer::Start() {
    // The value replays at once, so a message that came before this start launches now.
    subscription_ = gameMetadataLoader_->GameMetadata()
                        .Where([](const std::optional<GameMetadata>& metadata) { return metadata.has_value(); })
                        .Subscribe([this](const std::optional<GameMetadata>&) { Launch(); });
}

void GameInitializer::OnDestroy() { subscription_.Dispose(); }

void GameInitializer::SetGameMetadata(const std::string& json) {
    try {
        gameMetadataLoader_->LoadFromJson(json);
    } catch (const std::exception& error) {
        platform::EngineLog::Error(std::string("[GameInitializer] The game metadata was ignored: ") + error.what());
    }
}

void GameInitializer::Launch() {
    // A failed launch ends with this message; the subscription stays for the next one.
    try {
        // The filter in Start lets only filled values through, so the property holds one to
        // dereference here.
        gameSceneLoader_->LoadGame(*gameMetadataLoader_->GameMetadata().Value());
    } catch (const std::exception& error) {
        platform::EngineLog::Error(std::string("[GameInitializer] The game could not be launched: ") + error.what());
    }
}

void GameInitializer::EditorSetGameMetadata() {
    const std::string name = GameIdExtensions::GameIdToString(gameId);
    // Dumping each text as JSON adds the quotes and escapes. With pet and "en" this sends
    // {"game_id":"pet", "app_language":"en"}; without a load_path, the content path in use stays.
    SetGameMetadata("{\"game_id\":" + platform::Json(name).dump() + ", \"app_language\":" + platform::Json(locale).dump() + "}");
}

}  // namespace host
