/*
 * Runs the canvas scene from waking to destruction. Awake chooses one of two colour pickers by the
 * camera's aspect and links it with the tools; Start parses the palette and feeds it to both.
 * OnDestroy undoes the links and drops the selected page, which is held in a static and would
 * otherwise outlast the scene.
 */
#include "games/coloringbook/GameController.h"

#include <algorithm>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColorPickerController.h"
#include "games/coloringbook/ColoringBookPageConfig.h"
#include "games/coloringbook/ColoringBookPagesList.h"
#include "games/coloringbook/IColoringCardData.h"
#include "games/coloringbook/ToolsController.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "gamesframework/device/LowEndDeviceChecker.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Random.h"

namespace games::coloringbook {

void GameController::Construct(IColoringCardData& cardData, gamesframework::AudioManager& audioManager, logger::TbLogger& logger) {
    BaseGameController::Construct(audioManager, logger);
    cardData_ = &cardData;
}

void GameController::Awake() {
    // Without a chosen pack the scene still starts, under the pack id "unavailable".
    const bool chosen = cardData_ && cardData_->PagesList();
    Init(kGameName, chosen ? cardData_->PagesList()->uniqueId : "unavailable", true);

    ColorPickerController* horizontal = _horizontalColorPicker.Get();
    ColorPickerController* vertical = _verticalColorPicker.Get();
    colorPickerController_ = IsWide() ? vertical : horizontal;
    // The other picker is hidden, and only the chosen one is linked, filled and later unlinked.
    if (ColorPickerController* unused = IsWide() ? horizontal : vertical) unused->GetGameObject().SetActive(false);

    ColorPickerController* picker = colorPickerController_.Get();
    ToolsController* tools = _toolsController.Get();
    if (picker && tools) {
        // The links run both ways: the picker hears which tool is chosen, and the tools hear which
        // colour is picked. OnDestroy has to remove the same pair.
        tools->RegisterToolSelectionListener(picker);
        picker->RegisterColorPickedListener(tools);
    }
    SetQuality();
}

void GameController::OnEnable() { InitializeGame(); }

void GameController::Start() {
    if (gamesframework::AudioManager* audio = Audio()) audio->PlayBackgroundMusic();
    // A missing file and an unreadable one both leave colors_ empty, and the check below then
    // stops the start.
    colors_ = _colorJson ? ColorData::Parse(_colorJson->Text()) : std::nullopt;
    ColorHelper* helper = _colorHelper.Get();
    ToolsController* tools = _toolsController.Get();
    if (!colors_ || !helper || !tools) {
        platform::EngineLog::Error("GameController: no usable palette, colour helper or tools; the tools do not start");
        return;
    }
    // The horizontal picker gets the palette in reverse order. This has to come before the copy
    // into pickerFeed_, or the picker would show the file's order.
    if (!IsWide()) std::reverse(colors_->colors.begin(), colors_->colors.end());
    pickerFeed_ = std::make_shared<std::vector<std::string>>(colors_->colors);
    if (ColorPickerController* picker = colorPickerController_.Get()) picker->BuildColorList(pickerFeed_);

    std::vector<std::shared_ptr<ToolRenderEffect>> startEffects;
    platform::Random& random = platform::EngineServices::Current().GetRandom();
    // One random starting effect per tool, drawn independently, so two tools can start with the
    // same colour. The palette size is passed as the upper bound, which relies on Range leaving
    // that bound out.
    for (int i = 0; i < tools->NumberOfTools; ++i) {
        const auto entry = static_cast<size_t>(random.Range(0, static_cast<int>(colors_->colors.size())));
        startEffects.push_back(helper->ParseToolEffectProperty(colors_->colors[entry]));
    }
    tools->Init(startEffects, colors_->random_colors);
}

void GameController::OnDisable() { LogPlayed(); }

void GameController::OnDestroy() {
    BaseGameController::OnDestroy();
    ToolsController* tools = _toolsController.Get();
    ColorPickerController* picker = colorPickerController_.Get();
    if (tools && picker) {
        tools->UnregisterToolSelectionListener(picker);
        picker->UnregisterColorPickedListener(tools);
    }
    // The selected page can be of another type, in which case the cast gives null and nothing is
    // disposed. Disposing comes first, while the static still holds the page.
    if (auto* page = dynamic_cast<ColoringBookPageConfig*>(PaintingCanvas::SelectedPage.get())) page->Dispose();
    PaintingCanvas::SelectedPage = nullptr;
}

void GameController::LogPlayed() { LogPlayed("playground"); }

bool GameController::IsWide() const {
    // At 1920 x 1080 the aspect is about 1.78, which is wide; at 4:3 it is 1.33, which is not.
    // With no camera the screen counts as not wide, so the horizontal picker is used.
    const platform::Camera* camera = _camera.Get();
    return camera && camera->Aspect() >= WIDE_MINIMUM;
}

void GameController::SetQuality() {
    // Stands in when no logger was given, since the device check needs one; static, so the
    // reference below stays valid.
    static const logger::TbLogger kSilent;
    const logger::TbLogger& logger = Logger() ? *Logger() : kSilent;
    const bool lowEnd = gamesframework::LowEndDeviceChecker::IsLowEnd(logger);
    logger.LogInfo(std::string("IsLowEndDevice: ") + (lowEnd ? "True" : "False"));
    platform::QualitySettings& quality = platform::Engine::Current().Quality();
    quality.SetShaderMaximumLOD(lowEnd ? 250 : 450);
    // On a low-end device the frame rate is left as it was.
    if (!lowEnd) quality.SetTargetFrameRate(60);
}

}  // namespace games::coloringbook
