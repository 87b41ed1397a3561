/*
 * Connects a UI button to the canvas's history in one of two directions, chosen by action.
 * Construct has to come before Start for the missing-canvas message to be logged. Start finds the
 * button on the same object and attaches the click handler, while Update polls the history each
 * frame.
 */
#include "games/coloringbook/UndoRedoButtonController.h"

#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace games::coloringbook {

void UndoRedoButtonController::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void UndoRedoButtonController::Start() {
    if (!Canvas && logger_)
        logger_->LogError("[" + GetGameObject().Name() + "]: you have to provide link to the Canvas for this component");
    button_ = GetComponent<platform::Button>();
    if (platform::Button* button = button_.Get()) {
        // The handler reads Canvas and action at the time of the press, so changes made after
        // Start still take effect.
        button->OnClick().AddListener([self = platform::Ref<UndoRedoButtonController>(this)] {
            UndoRedoButtonController* controller = self.Get();
            PaintingCanvas* canvas = controller ? controller->Canvas.Get() : nullptr;
            if (!canvas) return;
            controller->action == Action::Undo ? canvas->Undo() : canvas->Redo();
        });
    }
}

void UndoRedoButtonController::Update() {
    platform::Button* button = button_.Get();
    const PaintingCanvas* canvas = Canvas.Get();
    // Without a canvas the button keeps its last interactable state.
    if (!button || !canvas) return;
    button->SetInteractable(action == Action::Undo ? canvas->History().ActiveStep() != nullptr : canvas->History().HasRedo());
}

}  // namespace games::coloringbook
