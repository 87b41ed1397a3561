#pragma once

#include <string>

#include "host/GameId.h"
#include "host/GameMetadataLoader.h"
#include "host/GameSceneLoader.h"
#include "platform/core/Component.h"
#include "platform/reactive/Subscription.h"

namespace host {

// The object the host talks to: SetGameMetadata(json) launches a game, once per message.
class GameInitializer : public platform::Component {
public:
    static constexpr const char* kMessageMethod = "SetGameMetadata";

    // Read only by EditorSetGameMetadata.
    GameId gameId = GameId::linavo;
    std::string locale;

    GameInitializer();
    void Construct(IGameMetadataLoader& gameMetadataLoader, IGameSceneLoader& gameSceneLoader);

    void Start() override;
    void OnDestroy() override;

    // Text that does not fit is logged and changes nothing.
    void SetGameMetadata(const std::string& json);
    // Development aid: sends the message for the fields above.
    void EditorSetGameMetadata();

private:
    void Launch();

    IGameMetadataLoader* gameMetadataLoader_ = nullptr;
    IGameSceneLoader* gameSceneLoader_ = nullptr;
    platform::Subscription subscription_;
};

}  // namespace host
