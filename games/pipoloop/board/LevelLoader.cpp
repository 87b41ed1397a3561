/*
 * Passes the component's start and frame calls on to the injected game logic, which holds all of
 * the level's state.
 */
#include "games/pipoloop/board/LevelLoader.h"

#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "platform/rendering/Camera.h"

namespace games::pipoloop {

void LevelLoader::Construct(PipoloopGameLogic& gameLogic) { gameLogic_ = &gameLogic; }

void LevelLoader::Start() {
    if (platform::Camera* camera = mainCamera.Get()) camera->backgroundColor = cameraColor;
    // Without an injected logic the camera is still coloured, but no board is set up.
    if (PipoloopGameLogic* logic = gameLogic_.Get()) logic->SetupLevel();
}

void LevelLoader::Update() {
    if (PipoloopGameLogic* logic = gameLogic_.Get()) logic->UpdateLevel();
}

}  // namespace games::pipoloop
