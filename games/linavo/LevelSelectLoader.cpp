/*
 * Passes the request to the game manager, or ignores it without one.
 */
#include "games/linavo/LevelSelectLoader.h"

namespace games::linavo {

void LevelSelectLoader::LoadLevelSelectScene() {
    if (LinavoGameManager* manager = gameManager_.Get()) manager->LoadLevelSelectScene();
}

}  // namespace games::linavo
