#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "games/coloringbook/ToolSelectionListeners.h"
#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/di/Container.h"

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace platform

namespace games::coloringbook {

class ColorHelper;
class ToolColorItem;

// The list of palette entries beside the canvas, shown for the brush, the pen and the pencil and
// slid out of view for the wand and the eraser. A tool change fades, moves and rebuilds the list
// with that tool's cell template; a chosen entry is reported to the colour-picked listeners.
class ColorPickerController : public platform::Component, public IToolSelectionListener {
public:
    // Cell templates: Brush, Pen, Pencil.
    std::vector<std::string> _prefabs;
    float _cellDistance = 110.0f;
    float _fadeSpeed = 6.0f;
    float _moveInSpeed = 4.0f;
    float _moveOutSpeed = 4.0f;
    glm::vec3 _activePlace{0.0f};
    glm::vec3 _deactivatedPlace{400.0f, 0.0f, 0.0f};
    platform::AnimationCurve _easeIn = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    platform::AnimationCurve _easeOut = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    platform::Ref<platform::RectTransform> _contentTransform;
    platform::Ref<ColorHelper> _colorHelper;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger, platform::Container& container);
    void Awake() override;
    void Start() override;

    void RegisterColorPickedListener(IColorPickedListener* listener);
    void UnregisterColorPickedListener(IColorPickedListener* listener);
    // The feed becomes this very list.
    void BuildColorList(std::shared_ptr<std::vector<std::string>> colors);
    void OnToolSelected(ToolID id, std::shared_ptr<ToolRenderEffect> toolRenderEffect) override;

    int GetNumOfCells() const;
    std::string GetCellPrefab() const;
    void PopulateEachCell(platform::GameObject& cell, int index);
    float GetCellDistance() const { return _cellDistance; }

    void ChangeTool(ToolID tool);
    void ColorHaveBeenSelected(ToolColorItem& colorItem);
    void NotifyColorSelectionListeners(const std::shared_ptr<ToolRenderEffect>& toolRenderEffect);

    ToolID CurrentlySelectedTool() const { return currentlySelectedTool_; }
    int CurrentColorIndex() const { return currentColorIndex_; }
    ToolColorItem* SelectedColorItem() const { return selectedColorItem_.Get(); }

private:
    platform::Routine TurnOnList();
    platform::Routine TurnOffList();
    platform::Routine ChangeToolAnimation();
    platform::Routine FadeOutContent();
    platform::Routine FadeInContent();
    platform::Routine MoveContentOut(bool wandOrEraser, glm::vec3 initialValue, glm::vec3 endValue);
    platform::Routine MoveContentIn();
    platform::Routine RebuildList();
    int IndexInFeed(const std::string& name) const;
    void SetContentPosition(glm::vec3 position);
    glm::vec3 ContentPosition() const;

    gamesframework::AudioManager* audioManager_ = nullptr;
    logger::TbLogger* logger_ = nullptr;
    platform::Container* container_ = nullptr;
    int currentColorIndex_ = -1;
    platform::Ref<ToolColorItem> selectedColorItem_;
    std::shared_ptr<std::vector<std::string>> colorFeed_;
    ToolID currentlySelectedTool_ = ToolID::Wand;
    platform::Ref<platform::CanvasGroup> canvasGroup_;
    std::vector<IColorPickedListener*> colorPickedListeners_;
};

}  // namespace games::coloringbook
