#pragma once

#include <memory>
#include <string>

#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/scenedata/EventTB.h"
#include "gamesframework/scenedata/GameObjectVariable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rendering/Camera.h"

namespace platform {
class Container;
class GameObject;
}  // namespace platform

namespace games::linavo {

class Line;

// Turns the primary pointer's strokes into lines while drawing is on and the level is not paused:
// a press that is not over the interface starts a line from linePrefab under lineHolder, and each
// frame the pointer's world point goes to it; the release keeps it or drops it. The first line kept
// in an attempt raises drewFirstLineEvent.
class LineCreator : public platform::Component {
public:
    static constexpr const char* kDefaultHolderName = "LinesSpawner";

    std::string linePrefab;
    platform::Ref<platform::GameObject> lineHolder;  // unset: the scene's root object "LinesSpawner"
    bool drawEnabled = true;
    std::shared_ptr<gamesframework::BoolVariable> paused;
    std::shared_ptr<gamesframework::EventTB> drewFirstLineEvent;
    std::shared_ptr<gamesframework::GameObjectVariable> cameraObject;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<Line> activeLine;
    bool drewFirstLine = false;

    void Construct(platform::Container& container);

    void Start() override;
    void Update() override;

    void DisableDrawLine() { drawEnabled = false; }

private:
    void BeginLine();
    void EndLine();

    platform::Container* container_ = nullptr;
};

}  // namespace games::linavo
