#pragma once

#include <memory>
#include <string>

#include "gamesframework/scenedata/GameObjectVariable.h"
#include "logger/FallbackLog.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/Camera.h"

namespace gamesframework {

class TBTag;

// Four trigger boxes just outside the camera's view, so that objects leaving the screen touch them.
// The boxes are children of this object named "TopCollider", "BottomCollider", "RightCollider" and
// "LeftCollider", each with a copy of this object's TBTag, which therefore must be there. They are
// made once and sized on start and on every later enable.
class DeathBox : public platform::Component {
public:
    // Gap in world units between the view's edge and each box.
    float padding = 5.0f;
    // The camera whose view the boxes surround; when unset at start, cameraObject's camera or the
    // main camera is taken.
    platform::Ref<platform::Camera> _camera;
    std::shared_ptr<GameObjectVariable> cameraObject;
    platform::Ref<platform::BoxCollider2D> top;
    platform::Ref<platform::BoxCollider2D> bottom;
    platform::Ref<platform::BoxCollider2D> right;
    platform::Ref<platform::BoxCollider2D> left;

    void Construct(logger::TbLogger& logger);

    void Start() override;
    void OnEnable() override;

    // Makes the missing boxes, then sizes all four to the camera's view. Without a camera, or with a
    // padding that is not a number, the sizes are left alone with an error.
    void UpdateBorders();
    // Makes each missing box, in the order top, bottom, right, left. Refused with an error when this
    // object has no TBTag.
    void CreateCollidersIfNeeded();

private:
    platform::Ref<platform::BoxCollider2D> CreateCollider(const char* name, const TBTag& tag);
    platform::Camera* ChooseCamera() const;

    logger::FallbackLog log_;
};

}  // namespace gamesframework
