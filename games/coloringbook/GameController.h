#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ColorData.h"
#include "games/coloringbook/IColoringCardData.h"
#include "gamesframework/analytics/BaseGameController.h"
#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class TextAsset;
}  // namespace platform

namespace games::coloringbook {

class ColorHelper;
class ColorPickerController;
class ToolsController;

// The canvas scene's controller: picks the picker that fits the screen, links it with the tools,
// reads the palette and starts the tools; when the scene ends it lets the page go.
class GameController : public gamesframework::BaseGameController {
public:
    static constexpr float WIDE_MINIMUM = 1.5f;
    static constexpr const char* kGameName = "coloring_book";

    std::shared_ptr<platform::TextAsset> _colorJson;
    platform::Ref<ColorPickerController> _horizontalColorPicker;
    platform::Ref<ColorPickerController> _verticalColorPicker;
    platform::Ref<ToolsController> _toolsController;
    platform::Ref<platform::Camera> _camera;
    platform::Ref<ColorHelper> _colorHelper;

    void Construct(IColoringCardData& cardData, gamesframework::AudioManager& audioManager, logger::TbLogger& logger);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    using BaseGameController::LogPlayed;
    void LogPlayed() override;

    ColorPickerController* Picker() const { return colorPickerController_.Get(); }
    // The palette as read at start; none when it was invalid.
    const std::optional<ColorData>& Colors() const { return colors_; }

private:
    bool IsWide() const;
    void SetQuality();

    IColoringCardData* cardData_ = nullptr;
    std::optional<ColorData> colors_;
    std::shared_ptr<std::vector<std::string>> pickerFeed_;
    platform::Ref<ColorPickerController> colorPickerController_;
};

}  // namespace games::coloringbook
