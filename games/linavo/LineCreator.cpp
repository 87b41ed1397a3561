/*
 * Reads the pointer once a frame and lets it drive a single active stroke, which a press creates,
 * held and released positions extend, and the release closes. Start has to resolve the camera
 * before points can be added, and Construct has to supply the container before a press can create
 * anything.
 */
#include "games/linavo/LineCreator.h"

#include "games/linavo/Line.h"
#include "games/linavo/PrimaryPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/util/EngineLog.h"

namespace games::linavo {

void LineCreator::Construct(platform::Container& container) { container_ = &container; }

void LineCreator::Start() {
    if (!lineHolder.Get()) {
        for (platform::GameObject* root : GetGameObject().GetScene().GetRootGameObjects()) {
            if (root->Name() == kDefaultHolderName) lineHolder = root;
        }
    }
    drewFirstLine = false;
    platform::GameObject* cameraOwner = cameraObject ? cameraObject->Value().Get() : nullptr;
    mainCamera = cameraOwner ? cameraOwner->GetComponent<platform::Camera>() : nullptr;
    if (!mainCamera.Get())
        platform::EngineLog::Error("LineCreator on '" + GetGameObject().Name() + "': no gameplay camera; nothing can be drawn");
}

void LineCreator::Update() {
    if (paused && paused->Value()) return;
    const PrimaryPointer pointer = PrimaryPointer::Read();
    // Over the interface the stroke only pauses: activeLine stays set, so points resume once the
    // pointer leaves it.
    if (drawEnabled && !pointer.OverUI()) {
        if (pointer.down) BeginLine();
        Line* line = activeLine.Get();
        platform::Camera* camera = mainCamera.Get();
        if (line && camera && (pointer.held || pointer.up)) {
            line->UpdateLine(glm::vec2(camera->ScreenToWorldPoint(glm::vec3(pointer.position, 0.0f))));
        }
    }
    // Kept outside the drawing condition, so a stroke released over the interface or after
    // DisableDrawLine is still closed.
    if (pointer.up) EndLine();
}

void LineCreator::BeginLine() {
    if (!container_) return;
    platform::GameObject* holder = lineHolder.Get();
    platform::GameObject& instance = container_->InstantiatePrefab(linePrefab, holder ? &holder->GetTransform() : nullptr);
    activeLine = instance.GetComponent<Line>();
}

void LineCreator::EndLine() {
    Line* line = activeLine.Get();
    // DestroyLineIfInvalid both tests and destroys, so a two-point stroke disappears here and does
    // not use up the first-line event.
    const bool kept = line && !line->DestroyLineIfInvalid();
    if (kept && drawEnabled && !drewFirstLine) {
        if (drewFirstLineEvent) drewFirstLineEvent->Raise();
        drewFirstLine = true;
    }
    activeLine = nullptr;
}

}  // namespace games::linavo
