#pragma once

#include <memory>
#include <string>

#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace games::pipoloop {

class Node;

// The look and motion of one pipe tile: it pops in, turns a quarter turn clockwise when tapped,
// lights up while joined to the start and, once the level is solved, flies off unless joined.
class Tile : public platform::Component {
public:
    static constexpr float ROTATION_SPEED = 900.0f;  // degrees per second
    static constexpr float kPopInGrowth = 3.0f;      // scale per second
    static constexpr float kPopInStartScale = 0.1f;
    static constexpr float kFlyOffFloor = -20.0f;
    static constexpr int kFlyingSortingOrder = 20;

    // Template data.
    std::string type;
    bool isFixed = false;
    std::shared_ptr<platform::Sprite> normalSprite;
    std::shared_ptr<platform::Sprite> highlitedSprite;  // the look while joined; optional

    void Construct(PipoloopGameLogic& gameLogic);

    // Keeps the body, the renderer and the node; a tile that is neither start nor goal hides to pop in.
    void Awake() override;
    // Pop-in, turning, and after the level is solved the flight.
    void Update() override;

    // Starts a quarter turn clockwise; the node's openings turn at once.
    void BeginRotation();
    bool Rotating() const { return rotating_; }
    bool Connected() const { return connected_; }
    // Also swaps the look.
    void SetConnected(bool connected);
    bool IsConnected() const { return connected_; }
    void SwapSprite();
    // One frame of the pop-in.
    void ScaleAnim();

    float Rotation() const { return rotation_; }
    bool StartOrGoalTile() const { return startOrGoalTile_; }

private:
    void Turn();
    void FlyOff();
    void Launch(platform::Rigidbody2D& body);

    platform::Ref<PipoloopGameLogic> gameLogic_;
    platform::Ref<platform::Rigidbody2D> rb_;
    platform::Ref<platform::SpriteRenderer> renderer_;
    platform::Ref<Node> node_;
    bool rotating_ = false;
    bool connected_ = false;
    bool startOrGoalTile_ = false;
    bool growing_ = false;
    float randomTime_ = 0.0f;
    float timer_ = 0.0f;
    float rotation_ = 0.0f;  // degrees about the view axis, counter-clockwise
    float targetZ_ = 0.0f;
};

}  // namespace games::pipoloop
