/*
 * Records the child's choice in the shared card data and then opens the matching scene. The card
 * screen opens at once, while the canvas goes through the HandOver task, which waits for the
 * page's pictures first. A shared flag marks a hand-over in progress and turns further requests
 * away until the canvas scene has loaded or the task ends early.
 */
#include "games/coloringbook/SceneLoader.h"

#include <cassert>

#include "games/coloringbook/ColoringBookPageConfig.h"
#include "games/coloringbook/ColoringBookPagesList.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void SceneLoader::Construct(gamesframework::IGameSceneManager& gameSceneManager, IColoringCardData& cardData) {
    gameSceneManager_ = &gameSceneManager;
    cardData_ = &cardData;
}

void SceneLoader::LoadCardSelection(std::shared_ptr<ColoringBookPagesList> packConfig) {
    assert(gameSceneManager_ && cardData_);
    if (!packConfig) {
        platform::EngineLog::Error("SceneLoader.LoadCardSelection: no pack; nothing opens");
        return;
    }
    // Stored before the scene is requested, so the new screen finds its pack.
    cardData_->SetPackData(packConfig->uniqueId, packConfig);
    gameSceneManager_->LoadGameScene(CARD_SELECTION_SCENE, true, false);
}

void SceneLoader::LoadColoringCanvas(std::string cardName, std::shared_ptr<ColoringBookPageConfig> pageConfig) {
    assert(gameSceneManager_ && cardData_);
    if (!pageConfig) {
        platform::EngineLog::Error("SceneLoader.LoadColoringCanvas: no page for '" + cardName + "'; nothing opens");
        return;
    }
    if (*handingOver_) return;  // the first tap's page is on its way
    HandOver(std::move(cardName), std::move(pageConfig));
}

platform::Task<> SceneLoader::HandOver(std::string cardName, std::shared_ptr<ColoringBookPageConfig> pageConfig) {
    // The loader may go with its scene while the pictures load: after the first wait the task
    // touches only what it holds itself.
    const std::shared_ptr<bool> handingOver = handingOver_;
    gamesframework::IGameSceneManager& gameSceneManager = *gameSceneManager_;
    *handingOver = true;
    // Clears the flag however the task ends, an exception included; otherwise one failed load
    // would block every later tap. It shares ownership of the flag, so this works even after the
    // loader is gone.
    struct Release {
        std::shared_ptr<bool> flag;
        ~Release() { *flag = false; }
    } release{handingOver};
    // Done before the first wait, while the loader's own members may still be used.
    cardData_->SetCardId(std::move(cardName));
    co_await pageConfig->GetOutlineTexture();
    co_await pageConfig->GetRegionTexture();
    // Set only once both pictures are loaded, and before the canvas scene opens.
    PaintingCanvas::SelectedPage = pageConfig;
    co_await gameSceneManager.LoadGameScene(COLORING_CANVAS_SCENE, true, false);
}

}  // namespace games::coloringbook
