#pragma once

#include <memory>

#include "games/coloringbook/IColoringCardData.h"
#include "games/coloringbook/ISceneLoader.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/tasks/Task.h"

namespace games::coloringbook {

// Opens the card screen of a pack, and hands a page to the canvas: its outline and region pictures
// are loaded first, then the page becomes the canvas's selected page and the canvas opens. A page
// asked for while another is being handed over is ignored, so one tap opens one canvas.
class SceneLoader : public ISceneLoader {
public:
    static constexpr const char* CARD_SELECTION_SCENE = "ColoringBookDrawingSelector";
    static constexpr const char* COLORING_CANVAS_SCENE = "ColoringBook";

    void Construct(gamesframework::IGameSceneManager& gameSceneManager, IColoringCardData& cardData);

    void LoadCardSelection(std::shared_ptr<ColoringBookPagesList> packConfig) override;
    void LoadColoringCanvas(std::string cardName, std::shared_ptr<ColoringBookPageConfig> pageConfig) override;

    bool HandingOver() const { return *handingOver_; }

private:
    platform::Task<> HandOver(std::string cardName, std::shared_ptr<ColoringBookPageConfig> pageConfig);

    gamesframework::IGameSceneManager* gameSceneManager_ = nullptr;
    IColoringCardData* cardData_ = nullptr;
    std::shared_ptr<bool> handingOver_ = std::make_shared<bool>(false);
};

}  // namespace games::coloringbook
