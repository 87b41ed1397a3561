/*
 * Builds the objects of a first-person voxel scene in code: the player with its camera, tool and
 * skills, and the touch widgets on a canvas. BuildFirstPersonPlayer works from the inside out,
 * since the controller needs the camera and the tool node needs both. The widget functions add
 * children to the canvas they are given, so the order of the calls decides which widget draws over
 * which. Components are joined by plain pointers set here, while the button callbacks hold
 * references that read as null once their handler is destroyed.
 */
#include "games/voxel/scenes/FirstPersonPlayerRecipes.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/character/CharacterSoundController.h"
#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/character/SetupImageAlphaTest.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/input/VirtualJoystickController.h"
#include "games/voxel/input/VoxelInputEvents.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/PointerPressTrigger.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {
namespace {

// Where the tool rests in front of the camera: low on the right, tipped toward the view's centre, and
// small enough to leave the buttons on the right free.
const glm::vec3 kToolRestPosition{0.34f, -0.38f, 0.7f};
// Euler angles in degrees, local to the camera.
const glm::vec3 kToolRestAngles{-15.0f, -20.0f, 10.0f};
constexpr float kToolRestScale = 0.6f;

// The scene's copy of a prefab's recipe on a new root object; none (with a log line) when the prefab
// is not registered.
platform::GameObject* BuildFromPrefab(platform::SceneBuilder& builder, std::string_view prefab, std::string name) {
    // The lookup comes before the object is made, so a missing prefab leaves no empty object in
    // the scene.
    const auto* recipe = platform::EngineServices::Current().Prefabs().Find(prefab);
    if (recipe == nullptr) {
        platform::EngineLog::Error("[Voxel] The prefab '" + std::string(prefab) + "' is not registered: the player has no face marker");
        return nullptr;
    }
    platform::GameObject& object = builder.CreateObject(std::move(name));
    (*recipe)(object);
    return &object;
}

// The eye is a child of the player and follows it. It carries two tags, the platform's main camera
// tag and a TBTag, because the two are separate lookups.
platform::Camera& BuildEye(platform::GameObject& player, const FirstPersonPlayerSettings& settings) {
    platform::GameObject& eye = player.AddChild("Main Camera");
    eye.SetTag(platform::Camera::kMainCameraTag);
    eye.AddComponent<gamesframework::TBTag>().tagTB = CharacterSkills::mainCameraTag;
    // Measured from the capsule's centre: with the default height of 1.7 the centre is 0.85 above
    // the feet, so the eye is at 0.85 + 0.65 = 1.5.
    eye.GetTransform().SetLocalPosition({0.0f, settings.eyeHeight, 0.0f});
    auto& camera = eye.AddComponent<platform::Camera>();
    // Well below the default capsule radius of 0.35, so a block face the player stands against is
    // not cut away by the near plane.
    camera.nearClipPlane = 0.05f;
    return camera;
}

// The animation component is left without a clip here: the clip and the component both go to the
// controller, which has what it needs to start the bobbing.
platform::Animation& BuildToolNode(platform::Camera& camera, FirstPersonController& controller) {
    platform::GameObject& node = camera.GetGameObject().AddChild("ToolNode");
    node.GetTransform().SetLocalPosition(kToolRestPosition);
    node.GetTransform().SetLocalEulerAngles(kToolRestAngles);
    node.GetTransform().SetLocalScale(glm::vec3(kToolRestScale));
    auto& bobbing = node.AddComponent<platform::Animation>();
    bobbing.playAutomatically = false;
    // The clip's keys are absolute local positions, not offsets, so it must be built from the same
    // rest position the node was given above; otherwise the tool would jump when the clip starts.
    controller._toolBobbingAnimationClip = MakeToolBobbingClip(kToolRestPosition);
    controller._toolBobbing = &bobbing;
    return bobbing;
}

// Puts the picture on an object together with the alpha test that limits touches to its opaque
// part. The aspect is kept, so a picture that is not square leaves empty margins in its rectangle.
platform::Image& AddPicture(platform::GameObject& object, std::shared_ptr<platform::Sprite> sprite) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    object.AddComponent<SetupImageAlphaTest>()._image = &image;
    return image;
}

// A square button of the panel at `position` (canvas units from the panel's centre).
platform::GameObject& AddPanelButton(platform::GameObject& panel, const char* name, std::shared_ptr<platform::Sprite> sprite,
                                     glm::vec2 position, float size) {
    platform::GameObject& object = panel.AddChild(name);
    platform::RectTransform& rect = object.AddRectTransform();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({size, size});
    AddPicture(object, std::move(sprite));
    return object;
}

// A button held down rather than clicked.
template <class Handler>
void AddHeldButton(platform::GameObject& panel, const char* name, std::shared_ptr<platform::Sprite> sprite, glm::vec2 position, float size,
                   Handler& handler, void (Handler::*press)() const, void (Handler::*release)() const) {
    // The press and release methods are passed as member pointers, so one template serves the jump
    // handler and the fly handler alike.
    auto& trigger = AddPanelButton(panel, name, std::move(sprite), position, size).AddComponent<PointerPressTrigger>();
    // The listeners keep this reference rather than the handler's address: a press or release that
    // arrives after the handler is destroyed finds null and does nothing.
    platform::Ref<Handler> target = &handler;
    trigger.OnPressed().AddListener([target, press] {
        if (Handler* h = target.Get()) (h->*press)();
    });
    trigger.OnReleased().AddListener([target, release] {
        if (Handler* h = target.Get()) (h->*release)();
    });
}

platform::Button& AddSwitchButton(platform::GameObject& panel, const char* name, std::shared_ptr<platform::Sprite> sprite,
                                  glm::vec2 position, float size) {
    platform::GameObject& object = AddPanelButton(panel, name, std::move(sprite), position, size);
    auto& button = object.AddComponent<platform::Button>();
    // The image was added by AddPanelButton through AddPicture, so it is there to be found; the
    // button needs it as the graphic it tints.
    button.targetGraphic = object.GetComponent<platform::Image>();
    return button;
}

// A panel of two button columns at the canvas's bottom right corner.
platform::GameObject& AddPanel(platform::GameObject& canvas, const char* name, float size) {
    platform::GameObject& panel = canvas.AddChild(name);
    platform::RectTransform& rect = panel.AddRectTransform();
    rect.SetAnchorMin({1.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 0.0f});
    // With the pivot in the same corner as the anchors, the position below is the distance from
    // the canvas's corner to the panel's own corner.
    rect.SetPivot({1.0f, 0.0f});
    // For a button size of 132 the panel is a square of 330, moved 39.6 to the left and 184.8 up
    // from the corner.
    rect.SetSizeDelta({size * 2.5f, size * 2.5f});
    rect.SetAnchoredPosition({-size * 0.3f, size * 1.4f});
    return panel;
}

}  // namespace

platform::GameObject& BuildTouchArea(platform::GameObject& canvas) {
    platform::GameObject& area = canvas.AddChild("TouchArea");
    platform::RectTransform& rect = area.AddRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // With the anchors stretched over the whole canvas, the size is a difference to the canvas's
    // size; zero makes the area fit it exactly at any resolution.
    rect.SetSizeDelta({0.0f, 0.0f});
    // Clear, but it catches the touches.
    area.AddComponent<platform::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    return area;
}

VoxelInputEvents& BuildGestureArea(platform::GameObject& canvas) {
    // The component sits on the touch area itself, because that is the object whose image receives
    // the touches.
    auto& gestures = BuildTouchArea(canvas).AddComponent<VoxelInputEvents>();
    gestures.horizontalAxisName = "Mouse X";
    gestures.verticalAxisName = "Mouse Y";
    return gestures;
}

// Returns pointers to parts owned by the scene. The parts passed in may be null, and such a null
// is handed on to the skills unchanged.
FirstPersonPlayer BuildFirstPersonPlayer(platform::SceneBuilder& builder, const FirstPersonPlayerParts& parts,
                                         const FirstPersonPlayerSettings& settings) {
    platform::GameObject& player = builder.CreateObject("Player");
    player.SetLayer(kPlayerLayer);
    auto& capsule = player.AddComponent<platform::CharacterController>();
    capsule.height = settings.height;
    capsule.radius = settings.radius;
    // Kinematic, so forces and gravity of the physics simulation do not move the body.
    player.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
    player.AddComponent<platform::AudioSource>();

    // The camera comes first because the controller is given it, and the tool node below needs
    // both the camera to hang on and the controller to hand its clip to.
    platform::Camera& camera = BuildEye(player, settings);
    auto& controller = player.AddComponent<FirstPersonController>();
    controller.m_Camera = &camera;
    controller.m_WalkSpeed = settings.walkSpeed;
    controller.m_JumpSpeed = settings.jumpSpeed;
    controller.m_StickToGroundForce = settings.stickToGroundForce;
    controller.m_GravityMultiplier = settings.gravityMultiplier;
    controller.m_MaxJumpTime = settings.maxJumpTime;
    controller.m_UseFovKick = false;
    platform::Animation& toolNode = BuildToolNode(camera, controller);

    auto& sounds = player.AddComponent<CharacterSoundController>();
    sounds._createBlock = VoxelContent::Clip(VoxelContent::kCreateBlockSound);
    sounds._destroyBlock = VoxelContent::Clip(VoxelContent::kDestroyBlockSound);
    sounds._waterSplash = VoxelContent::Clip(VoxelContent::kWaterSplashSound);

    // Whichever type addSkills creates, it comes back as CharacterSkills, and the wiring below is
    // the same for it. A caller that needs the derived type has to cast the returned pointer.
    CharacterSkills& skills = parts.addSkills ? parts.addSkills(player) : player.AddComponent<CharacterSkills>();
    skills._characterToolNode = &toolNode.GetTransform();
    skills._soundController = &sounds;
    // Null when the prefab is not registered; the rest of the player is still built. The marker is
    // a root object, so it does not move along with the player.
    skills._faceMarker = BuildFromPrefab(builder, VoxelPrefabs::kFaceMarker, "FaceMarker");
    skills._characterEvents = parts.gestures;
    skills._longPressFeedBackController = parts.ring;
    skills._toolSelectionController = parts.palette;
    return {&player, &skills, &controller, &camera};
}

// Samples one loop at nine keys, 0 to 8; key 8 has the values and slopes of key 0, so the loop
// closes without a jerk. `seconds` must be above zero because the slopes divide by it.
std::shared_ptr<platform::AnimationClip> MakeToolBobbingClip(glm::vec3 restPosition, float seconds) {
    constexpr int kKeys = 8;
    constexpr float kSway = 0.012f;
    constexpr float kDip = 0.018f;
    constexpr float kTwoPi = 6.2831853f;
    auto clip = std::make_shared<platform::AnimationClip>("ToolBobbing", seconds, true);
    std::vector<platform::Keyframe> sway;
    std::vector<platform::Keyframe> dip;
    for (int i = 0; i <= kKeys; ++i) {
        // At 0.7 seconds, key 2 has phase pi/2 and time 0.175: x is at its widest, rest + 0.012,
        // and y at its lowest, rest - 0.018. Key 4, at phase pi, has both back at rest.
        const float phase = kTwoPi * static_cast<float>(i) / kKeys;
        const float time = seconds * static_cast<float>(i) / kKeys;
        // Phase per second, the factor that turns a derivative by phase into one by time; for 0.7
        // seconds it is about 8.98.
        const float slope = kTwoPi / seconds;
        // The last two values are the slopes into and out of the key. Both are the exact
        // derivative of the sine, so the curve stays smooth across keys; at key 0 that is about
        // 0.108 units per second.
        sway.push_back({time, restPosition.x + kSway * std::sin(phase), kSway * slope * std::cos(phase), kSway * slope * std::cos(phase)});
        // Twice per loop: a step of each foot.
        dip.push_back({time, restPosition.y - kDip * 0.5f * (1.0f - std::cos(2.0f * phase)), -kDip * slope * std::sin(2.0f * phase),
                       -kDip * slope * std::sin(2.0f * phase)});
    }
    clip->SetCurve("", platform::AnimatedProperty::LocalPositionX, platform::AnimationCurve(std::move(sway)));
    clip->SetCurve("", platform::AnimatedProperty::LocalPositionY, platform::AnimationCurve(std::move(dip)));
    // Z does not move, but it gets a curve too, so the clip drives the whole local position.
    clip->SetCurve("", platform::AnimatedProperty::LocalPositionZ, platform::AnimationCurve::Constant(0.0f, seconds, restPosition.z));
    return clip;
}

void BuildJoystick(platform::GameObject& canvas, float size) {
    platform::GameObject& base = canvas.AddChild("Joystick");
    platform::RectTransform& rect = base.AddRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetSizeDelta({size, size});
    // For the default size of 260 this is 221 to the right and 273 up from the canvas's corner.
    rect.SetAnchoredPosition({size * 0.85f, size * 1.05f});
    auto& baseImage = base.AddComponent<platform::Image>();
    baseImage.sprite = VoxelContent::Sprite(VoxelContent::kJoystickBase);
    baseImage.color = {1.0f, 1.0f, 1.0f, 0.55f};

    platform::GameObject& knob = base.AddChild("Knob");
    knob.AddRectTransform().SetSizeDelta({size * 0.5f, size * 0.5f});
    auto& knobImage = knob.AddComponent<platform::Image>();
    knobImage.sprite = VoxelContent::Sprite(VoxelContent::kJoystickKnob);
    // A touch on the knob has to go through to the base, which carries the stick component.
    knobImage.raycastTarget = false;

    auto& stick = base.AddComponent<VirtualJoystickController>();
    stick._image = &knobImage;
    stick._maxRadius = 1.6f;
}

LongPressFeedBackController& BuildStickRing(platform::GameObject& canvas) {
    return BuildLongPressRing(canvas, {.outerCircle = VoxelContent::Sprite(VoxelContent::kJoystickBase),
                                       .innerCircle = VoxelContent::Sprite(VoxelContent::kJoystickKnob)});
}

MovementPanelPictures MovementPanelPictures::FromContent() {
    // The values are matched by position and share one type, so they must follow the order of the
    // struct's fields; the compiler would not notice a swap.
    return {VoxelContent::Sprite(VoxelContent::kJumpButton), VoxelContent::Sprite(VoxelContent::kFlyButton),
            VoxelContent::Sprite(VoxelContent::kFlyUpButton), VoxelContent::Sprite(VoxelContent::kFlyDownButton),
            VoxelContent::Sprite(VoxelContent::kWalkButton)};
}

MovementPanels BuildMovementPanels(platform::GameObject& canvas, const MovementPanelPictures& pictures, float buttonSize) {
    // Offsets from the panel's centre: for 132, column is 85.8 and row 79.2. The jump button is
    // then at (42.9, -39.6) and the switch, 99 wide, at (-85.8, 79.2).
    const float column = buttonSize * 0.65f;
    const float row = buttonSize * 0.6f;
    MovementPanels panels;

    platform::GameObject& jumpPanel = AddPanel(canvas, "JumpMode", buttonSize);
    auto& jump = jumpPanel.AddComponent<JumpButtonHandler>();
    AddHeldButton(jumpPanel, "JumpButton", pictures.jump, {column * 0.5f, -row * 0.5f}, buttonSize, jump, &JumpButtonHandler::SetDownState,
                  &JumpButtonHandler::SetUpState);
    panels.flySwitch = &AddSwitchButton(jumpPanel, "FlyButton", pictures.fly, {-column, row}, buttonSize * 0.75f);

    platform::GameObject& flyPanel = AddPanel(canvas, "FlyMode", buttonSize);
    auto& fly = flyPanel.AddComponent<FlyButtonHandler>();
    AddHeldButton(flyPanel, "FlyUpButton", pictures.flyUp, {column * 0.5f, row * 0.5f}, buttonSize, fly,
                  &FlyButtonHandler::SetAscendDownState, &FlyButtonHandler::SetAscendUpState);
    // Its centre is 1.7 rows below that of the up button: 134.64 for a button size of 132, which
    // leaves a gap of 2.64 between the two squares.
    AddHeldButton(flyPanel, "FlyDownButton", pictures.flyDown, {column * 0.5f, -row * 1.2f}, buttonSize, fly,
                  &FlyButtonHandler::SetDescendDownState, &FlyButtonHandler::SetDescendUpState);
    // Same place and size as the fly switch on the other panel, so the way back is where the
    // finger already is.
    panels.walkSwitch = &AddSwitchButton(flyPanel, "WalkButton", pictures.walk, {-column, row}, buttonSize * 0.75f);

    // The links go both ways, so they can be set only now that both panels exist.
    jump._flyMode = &flyPanel;
    fly._jumpMode = &jumpPanel;
    // Both panels cover the same spot of the canvas, so just one may be shown; the scene starts
    // with jumping.
    flyPanel.SetActive(false);
    panels.jumpMode = &jump;
    panels.flyMode = &fly;
    return panels;
}

}  // namespace games::voxel
