/*
 * Animates one tile through its life: it pops in after a random delay, turns by quarter turns,
 * shows whether it is joined, and falls away when the level is solved. Awake caches the components
 * the other methods use. The game logic calls BeginRotation and SetConnected, while Update
 * advances the animations and asks the logic whether the level is complete.
 */
#include "games/pipoloop/board/Tile.h"

#include <algorithm>

#include "games/pipoloop/board/Node.h"
#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/util/Random.h"

namespace games::pipoloop {
namespace {

constexpr float kQuarterTurn = 90.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kMinPopInDelay = 0.2f, kMaxPopInDelay = 0.6f;
constexpr float kMinSideImpulse = 2.0f, kMaxSideImpulse = 6.0f;
constexpr float kMinUpImpulse = 4.0f, kMaxUpImpulse = 8.0f;
constexpr float kSpinImpulse = 360.0f;

}  // namespace

void Tile::Construct(PipoloopGameLogic& gameLogic) { gameLogic_ = &gameLogic; }

void Tile::Awake() {
    rb_ = GetComponent<platform::Rigidbody2D>();
    renderer_ = GetComponent<platform::SpriteRenderer>();
    node_ = GetComponent<Node>();
    rotation_ = GetTransform().LocalEulerAngles().z;
    // Without a normal sprite set, the current one is kept, so SwapSprite has something to return
    // to.
    if (platform::SpriteRenderer* renderer = renderer_.Get(); renderer && !normalSprite) normalSprite = renderer->sprite;
    const Node* node = node_.Get();
    startOrGoalTile_ = node && (node->isStartNode || node->isGoalNode);
    // Start and goal tiles skip the pop-in setup and keep their own colour and scale.
    if (startOrGoalTile_) return;
    if (platform::SpriteRenderer* renderer = renderer_.Get()) renderer->color = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
    GetTransform().SetLocalScale({kPopInStartScale, kPopInStartScale, 1.0f});
    randomTime_ = platform::EngineServices::Current().GetRandom().Range(kMinPopInDelay, kMaxPopInDelay);
}

void Tile::Update() {
    ScaleAnim();
    if (rotating_) Turn();
    const PipoloopGameLogic* logic = gameLogic_.Get();
    if (logic && logic->LevelCompleted()) FlyOff();
}

void Tile::BeginRotation() {
    if (rotating_) return;
    targetZ_ = rotation_ - kQuarterTurn;
    // The openings turn at once, ahead of the picture: for a tile at angle 0 the target is -90 and
    // an opening to the right, code 0, becomes 1, downward. The logic walks the pipes only after
    // the turn ends.
    if (Node* node = node_.Get()) node->Rotate();
    rotating_ = true;
}

void Tile::SetConnected(bool connected) {
    connected_ = connected;
    SwapSprite();
}

void Tile::SwapSprite() {
    platform::SpriteRenderer* renderer = renderer_.Get();
    if (!renderer) return;
    renderer->sprite = connected_ && highlitedSprite ? highlitedSprite : normalSprite;
}

void Tile::ScaleAnim() {
    const float scale = GetTransform().LocalScale().x;
    // The scale itself tells whether the pop-in is over, so a tile at full size costs nothing more
    // here.
    if (scale >= 1.0f) return;
    const float dt = platform::Time::DeltaTime();
    if (!growing_) {
        timer_ += dt;
        if (timer_ <= randomTime_) return;
        // The frame that passes the delay also makes the first step of growth.
        growing_ = true;
        if (platform::SpriteRenderer* renderer = renderer_.Get()) renderer->color = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const float grown = std::min(scale + kPopInGrowth * dt, 1.0f);
    GetTransform().SetLocalScale({grown, grown, 1.0f});
}

// Clockwise is a falling angle; the last step lands exactly on the target.
void Tile::Turn() {
    const float next = rotation_ - ROTATION_SPEED * platform::Time::DeltaTime();
    if (next > targetZ_) {
        rotation_ = next;
    } else {
        // Landing on the target keeps frame-time errors from adding up over many turns. A turn
        // from -270 has the target -360, which is stored as 0.
        rotation_ = targetZ_ <= -kFullTurn ? targetZ_ + kFullTurn : targetZ_;  // keep the angle small
        rotating_ = false;
    }
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, rotation_});
}

void Tile::FlyOff() {
    platform::Rigidbody2D* body = rb_.Get();
    // Runs on each frame after the level is solved, until the body is gone.
    if (!body) return;
    // A trigger does not push other bodies, so falling tiles pass through the rest.
    if (auto* box = GetComponent<platform::BoxCollider2D>()) box->isTrigger = true;
    // Launch makes the body dynamic, so the kinematic test lets each tile be launched just once.
    // Joined tiles stay in place, as do start and goal tiles.
    if (!connected_ && body->BodyType() == platform::RigidbodyType2D::Kinematic && !startOrGoalTile_) Launch(*body);
    const glm::vec3 position = GetTransform().Position();
    if (position.y < kFlyOffFloor) {
        GetTransform().SetPosition({position.x, kFlyOffFloor, position.z});
        platform::Object::Destroy(body);
        // Clearing the reference makes later frames return early, and the tile rests at the floor
        // height.
        rb_ = nullptr;
    }
}

void Tile::Launch(platform::Rigidbody2D& body) {
    if (platform::SpriteRenderer* renderer = renderer_.Get()) renderer->sortingOrder = kFlyingSortingOrder;
    // Must come before the impulses, since a kinematic body does not respond to forces.
    body.SetBodyType(platform::RigidbodyType2D::Dynamic);
    body.SetConstraints(platform::RigidbodyConstraints2D::None);
    platform::Random& random = platform::EngineServices::Current().GetRandom();
    const float side = random.Range(kMinSideImpulse, kMaxSideImpulse);
    const float up = random.Range(kMinUpImpulse, kMaxUpImpulse);
    // Tiles are thrown toward the middle: at x = 3 a side impulse of 4 becomes -4, while at x = 0
    // or less it stays positive.
    body.AddForce({GetTransform().Position().x > 0.0f ? -side : side, up}, platform::ForceMode2D::Impulse);
    body.AddTorque(kSpinImpulse, platform::ForceMode2D::Impulse);
}

}  // namespace games::pipoloop
