#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"

namespace platform {
class AnimationClip;
class Button;
class Camera;
class SceneBuilder;
class Sprite;
}  // namespace platform

namespace games::voxel {

class CharacterSkills;
class FirstPersonController;
class FlyButtonHandler;
class JumpButtonHandler;
class LongPressFeedBackController;
class ToolSelectionController;
class VoxelInputEvents;

// The layer of the player's collider: the picking ray (layer mask 1) passes it.
inline constexpr int kPlayerLayer = 8;

// The clear full-screen object "TouchArea" on `canvas` that catches the touches a gesture component
// put on it reads. Build it before the other widgets of the canvas so they draw over it and take
// their own touches.
platform::GameObject& BuildTouchArea(platform::GameObject& canvas);

// The full-screen touch area "TouchArea" of the first-person games on `canvas`: taps, long presses
// and drags for the block tools, and the finger's movement on the look axes "Mouse X" and "Mouse Y".
// Build it before the other widgets of the canvas so they draw over it and take their own touches.
VoxelInputEvents& BuildGestureArea(platform::GameObject& canvas);

// Scene values of the player. Sizes in world units.
struct FirstPersonPlayerSettings {
    float height = 1.7f;
    float radius = 0.35f;
    float eyeHeight = 0.65f;  // the camera above the capsule's centre
    float walkSpeed = 4.0f;
    float jumpSpeed = 6.0f;
    float stickToGroundForce = 10.0f;
    float gravityMultiplier = 2.0f;
    float maxJumpTime = 0.25f;
};

// What the world controllers and the scene hold of the player.
struct FirstPersonPlayer {
    platform::GameObject* player = nullptr;
    CharacterSkills* _character = nullptr;
    FirstPersonController* controller = nullptr;
    platform::Camera* camera = nullptr;
};

// The parts of the scene the player works with.
struct FirstPersonPlayerParts {
    VoxelInputEvents* gestures = nullptr;
    LongPressFeedBackController* ring = nullptr;
    ToolSelectionController* palette = nullptr;
    // Adds the player's block tools to its object; unset: the building CharacterSkills.
    CharacterSkills& (*addSkills)(platform::GameObject& player) = nullptr;
};

// An addSkills of FirstPersonPlayerParts.
template <class Skills>
CharacterSkills& AddSkills(platform::GameObject& player) {
    return player.AddComponent<Skills>();
}

// The player object "Player" on kPlayerLayer: a character controller, a kinematic rigid body (the
// world controllers freeze and free the player through the two), the voxel FirstPersonController,
// the block tools with the scene parts, the build and break sounds; its child "Main Camera" (tagged
// "MainCamera", also as TBTag) at eye height with the tool node "ToolNode" bobbing in front of it; and
// the face marker "FaceMarker" at the scene's root.
FirstPersonPlayer BuildFirstPersonPlayer(platform::SceneBuilder& builder, const FirstPersonPlayerParts& parts,
                                         const FirstPersonPlayerSettings& settings = {});

// The tool node's walking bob around its rest position: a loop of `seconds`, the tool dipping twice
// and swaying once per loop.
std::shared_ptr<platform::AnimationClip> MakeToolBobbingClip(glm::vec3 restPosition, float seconds = 0.7f);

// The stick at the bottom left of `canvas`, on "Horizontal" and "Vertical": its base catches the
// touch, its knob follows the finger.
void BuildJoystick(platform::GameObject& canvas, float size = 260.0f);
// The long-press ring on `canvas`: the stick's blue disc, which its yellow knob fills while the
// finger stays down.
LongPressFeedBackController& BuildStickRing(platform::GameObject& canvas);

struct MovementPanelPictures {
    std::shared_ptr<platform::Sprite> jump;
    std::shared_ptr<platform::Sprite> fly;
    std::shared_ptr<platform::Sprite> flyUp;
    std::shared_ptr<platform::Sprite> flyDown;
    std::shared_ptr<platform::Sprite> walk;

    // The pictures of the voxel content.
    static MovementPanelPictures FromContent();
};

// The two button panels; the switch buttons are for the world controller's FlyEnable and JumpEnable.
struct MovementPanels {
    JumpButtonHandler* jumpMode = nullptr;
    FlyButtonHandler* flyMode = nullptr;
    platform::Button* flySwitch = nullptr;
    platform::Button* walkSwitch = nullptr;
};

// At the bottom right of `canvas`: the panel "JumpMode" (shown) with the held button "JumpButton" and
// the switch "FlyButton", and the panel "FlyMode" (hidden) with the held buttons "FlyUpButton" and
// "FlyDownButton" and the switch "WalkButton". The buttons take touches only where their pictures are
// opaque.
MovementPanels BuildMovementPanels(platform::GameObject& canvas, const MovementPanelPictures& pictures, float buttonSize = 132.0f);

}  // namespace games::voxel
