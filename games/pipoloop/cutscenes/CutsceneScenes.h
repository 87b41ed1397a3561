#pragma once

namespace platform {
class Engine;
}

namespace games::pipoloop {

// Each pack's intro and end cutscenes: the pack's skeleton plays once with its sounds, then the
// cutscene ends (OnFinishCutscene).
void RegisterCutsceneScenes(platform::Engine& engine);

}  // namespace games::pipoloop
