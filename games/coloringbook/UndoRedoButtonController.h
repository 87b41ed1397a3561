#pragma once

#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace games::coloringbook {

class PaintingCanvas;

// The undo or the redo button of the canvas: pressable exactly while there is a step to undo (or
// to redo), and a press undoes (or redoes) it.
class UndoRedoButtonController : public platform::Component {
public:
    enum class Action { Undo, Redo };

    platform::Ref<PaintingCanvas> Canvas;
    Action action = Action::Undo;

    void Construct(logger::TbLogger& logger);
    void Start() override;
    void Update() override;

private:
    logger::TbLogger* logger_ = nullptr;
    platform::Ref<platform::Button> button_;
};

}  // namespace games::coloringbook
