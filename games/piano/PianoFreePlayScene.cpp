/*
 * Builds the whole piano scene in code: camera, canvas, sound table, carousel, the piano mode with
 * its lanes and songs, and the pad modes. BuildPianoFreePlay is the entry; it fills a SceneParts
 * with the camera, sprites and carousel, from which the other builders wire up their components.
 * The tables at the top decide what is built, and their ids and order tie the parts together,
 * since a lane's index is also its pitch. BuildFallingNote stands apart and fills the root of a
 * falling note with the components and tag that NoteGenerator and NoteReceiver look for.
 */
#include "games/piano/PianoFreePlayScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "games/piano/CarouselButton.h"
#include "games/piano/CarouselController.h"
#include "games/piano/CountDownAnimationController.h"
#include "games/piano/FallingNote.h"
#include "games/piano/KeyvoloMusicController.h"
#include "games/piano/KeyvoloSong.h"
#include "games/piano/KeyvoloSongButton.h"
#include "games/piano/KeyvoloSongReader.h"
#include "games/piano/NoteGenerator.h"
#include "games/piano/NoteReceiver.h"
#include "games/piano/PianoButtonStructure.h"
#include "games/piano/PianoContent.h"
#include "games/piano/PianoLayout.h"
#include "games/piano/PianoScenes.h"
#include "games/piano/PlinkaroButton.h"
#include "games/piano/PlinkaroGameController.h"
#include "games/piano/PlinkaroGameModeController.h"
#include "games/piano/VictoryAnimationManager.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasMeshRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace games::piano {
namespace {

// --- the view: an orthographic camera 10 world units high looking at the canvas 10 units ahead

constexpr float kCameraHalfHeight = 5.0f;
// Used both as the camera's distance from the origin and as the canvas's plane distance, so the
// canvas lies at z = 0. The view is 10 world units high for 1080 canvas units, which makes 108
// canvas units to one world unit.
constexpr float kCanvasDistance = 10.0f;
const glm::vec2 kReference{1920.0f, 1080.0f};

// --- layout, in canvas units of a 1080-high screen

constexpr float kCarouselColumn = 470.0f;                         // on the right; the stage takes the rest
const glm::vec2 kCarouselCentre{-kCarouselColumn / 2.0f, 60.0f};  // from the right middle
constexpr float kHubSide = 170.0f;                                // within the carousel's grab radius
// Leaves 158 - 170 / 2 - 118 / 2 = 14 units between the hub's edge and a mode button, so the hub
// side, the icon side and this radius have to be changed together.
constexpr float kButtonRadius = 158.0f;                           // of the mode buttons around the hub
constexpr float kPrismScale = 0.24f;                              // the prism's local units to canvas units
constexpr float kIconSide = 118.0f;
constexpr float kSongRowHeight = 130.0f;
constexpr float kSongRowLeft = 200.0f;  // the back button is top left
constexpr float kKeyHeight = 300.0f;
constexpr float kReceiverHeight = 60.0f;
constexpr float kNoteSize = 96.0f;
constexpr float kNoteSpeed = 0.45f;  // lane lengths per second: a note takes a little over 2 s to fall
constexpr float kPadSide = 280.0f;

const platform::Color kInk{0.22f, 0.16f, 0.36f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kHubColor{1.0f, 0.98f, 0.9f, 1.0f};

// The letter shown on the key, the sound id the key plays, the address of that sound's clip and
// the lane's colour.
struct Lane {
    const char* name;
    const char* sound;
    const char* clip;
    platform::Color color;
};
// Must stand in SongPitch order, because BuildLane casts the index to a pitch. The song buttons
// borrow the first colours too, by their own index.
constexpr std::array<Lane, kSongPitchCount> kLanes{{
    {"C", "PianoC", "Piano/Sounds/C", {0.95f, 0.26f, 0.26f, 1.0f}},
    {"D", "PianoD", "Piano/Sounds/D", {1.0f, 0.58f, 0.12f, 1.0f}},
    {"E", "PianoE", "Piano/Sounds/E", {1.0f, 0.86f, 0.15f, 1.0f}},
    {"F", "PianoF", "Piano/Sounds/F", {0.35f, 0.8f, 0.3f, 1.0f}},
    {"G", "PianoG", "Piano/Sounds/G", {0.2f, 0.78f, 0.85f, 1.0f}},
    {"A", "PianoA", "Piano/Sounds/A", {0.3f, 0.45f, 0.95f, 1.0f}},
    {"B", "PianoB", "Piano/Sounds/B", {0.65f, 0.35f, 0.9f, 1.0f}},
}};

struct SceneSound {
    const char* id;
    const char* clip;
};
// An id must equal the string a component asks for: "SongSelect" and "SongEnded" are set on the
// song buttons and the music controller below, and "PianoIntro" is the default of
// KeyvoloSongButton::_introSound.
constexpr std::array<SceneSound, 6> kInterfaceSounds{{
    {CarouselController::kSelectSound, "Piano/Sounds/CarouselSelect"},
    {"SongSelect", "Piano/Sounds/SongSelect"},
    {"PianoIntro", "Piano/Sounds/PianoIntro"},
    {"SongEnded", "Piano/Sounds/SongEnded"},
    {"Leaf", "Piano/Sounds/Leaf"},
    {"Star", "Piano/Sounds/Star"},
}};

// The buttons stand in this order from left to right. BuildSongButton indexes kLanes with a song's
// position, so the list must not grow longer than the number of lanes.
constexpr std::array<const char*, 5> kSongs{"Piano/Songs/Twinkle", "Piano/Songs/MaryLamb", "Piano/Songs/OdeToJoy",
                                            "Piano/Songs/FrereJacques", "Piano/Songs/HotCrossBuns"};

// One pad of a free-play mode: its picture (or a tinted picture), an optional label and its sound id
// (the animals', numbers' and colours' are found in the localized asset table).
struct Pad {
    const char* picture;
    platform::Color tint;
    const char* label;
    const char* sound;
};
using PadSet = std::array<Pad, 6>;
// The first three pads form the upper row and the last three the lower one, in this set and in
// those below.
const PadSet kAnimals{{{"Piano/Kitten", kWhite, "", "Kitten"},
                       {"Piano/Dog", kWhite, "", "Dog"},
                       {"Piano/Sheep", kWhite, "", "Sheep"},
                       {"Piano/Monkey", kWhite, "", "Monkey"},
                       {"Piano/Penguin", kWhite, "", "Penguin"},
                       {"Piano/Pig", kWhite, "", "Pig"}}};
const PadSet kColors{{{"Piano/Red", kWhite, "", "ColorRed"},
                      {"Piano/Blue", kWhite, "", "ColorBlue"},
                      {"Piano/Green", kWhite, "", "ColorGreen"},
                      {"Piano/Purple", kWhite, "", "ColorPurple"},
                      {"Piano/SeaGreen", kWhite, "", "ColorSeaGreen"},
                      {"Piano/Yellow", kWhite, "", "ColorYellow"}}};
// Three pictures serve six pads, the last three under another tint, and all six share one sound
// id.
const PadSet kLeaves{{{"Piano/Leaf1", kWhite, "", "Leaf"},
                      {"Piano/Leaf2", kWhite, "", "Leaf"},
                      {"Piano/Leaf3", kWhite, "", "Leaf"},
                      {"Piano/Leaf1", {1.0f, 0.6f, 0.3f, 1.0f}, "", "Leaf"},
                      {"Piano/Leaf2", {1.0f, 0.85f, 0.5f, 1.0f}, "", "Leaf"},
                      {"Piano/Leaf3", {0.9f, 1.0f, 0.6f, 1.0f}, "", "Leaf"}}};
// The digits are text laid over one shared picture; the other sets leave the label empty and get
// no text object.
const PadSet kNumbers{{{"Piano/Yellow", kWhite, "1", "Number01"},
                       {"Piano/Yellow", kWhite, "2", "Number02"},
                       {"Piano/Yellow", kWhite, "3", "Number03"},
                       {"Piano/Yellow", kWhite, "4", "Number04"},
                       {"Piano/Yellow", kWhite, "5", "Number05"},
                       {"Piano/Yellow", kWhite, "6", "Number06"}}};
// These pads play the lanes' sounds, so their ids must stay those in kLanes.
const PadSet kStars{{{"Piano/Star1", kWhite, "", "PianoC"},
                     {"Piano/Star2", kWhite, "", "PianoE"},
                     {"Piano/Star3", kWhite, "", "PianoG"},
                     {"Piano/Star4", kWhite, "", "PianoA"},
                     {"Piano/Star1", {1.0f, 0.7f, 0.9f, 1.0f}, "", "PianoD"},
                     {"Piano/Star2", {0.7f, 1.0f, 1.0f, 1.0f}, "", "PianoB"}}};

// The carousel's modes at their angles, with the picture on each mode button.
struct ModeButton {
    PlinkaroMode mode;
    int degree;
    const char* picture;
    const char* label;
};
// The angles are 60 apart and go once round the circle. BuildCarousel relies on this when it
// computes the neighbours as degree plus 60 and degree minus 60.
constexpr std::array<ModeButton, 6> kModeButtons{{
    {PlinkaroMode::PIANO, 0, "Piano/Keys", ""},
    {PlinkaroMode::ANIMALS, 60, "Piano/Kitten", ""},
    {PlinkaroMode::NUMBERS, 120, "Piano/Yellow", "123"},
    {PlinkaroMode::COLORS, 180, "Piano/Red", ""},
    {PlinkaroMode::LEAVES, 240, "Piano/Leaf2", ""},
    {PlinkaroMode::STARS, 300, "Piano/Star1", ""},
}};

// Brings an angle into 0..359. The remainder of a negative number is negative or zero in C++,
// hence the second step: -60 stays -60, then becomes 300, while 360 gives 0.
int Wrapped(int degree) { return ((degree % 360) + 360) % 360; }

// Runs linearly from a at t = 0 to b at t = 1, alpha included. Mixing the C lane's colour with
// white at 0.55 takes its green from 0.26 to 0.26 + 0.74 * 0.55 = 0.667.
platform::Color Mixed(platform::Color a, platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The sprite may be null, as for the background. With a sprite the aspect is preserved, so callers
// that stretch a rounded rectangle over their frame switch that off afterwards.
platform::Image& AddImage(platform::RectTransform& rect, std::shared_ptr<platform::Sprite> sprite, platform::Color color, bool hits) {
    auto& image = rect.GetGameObject().AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.preserveAspect = image.sprite != nullptr;
    image.raycastTarget = hits;
    return image;
}

platform::Text& AddText(platform::RectTransform& rect, std::string text, int fontSize, platform::Color color) {
    auto& label = rect.GetGameObject().AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = platform::TextAnchor::MiddleCenter;
    // A label that took raycasts could catch the touch meant for the control beneath it.
    label.raycastTarget = false;
    return label;
}

// A clip that scales its object's x and y along the keys, for a pulse that starts and ends at 0.
std::shared_ptr<platform::AnimationClip> ScaleClip(const char* name, std::vector<platform::Keyframe> keys, bool loop = false) {
    // The last key's time becomes the clip's length, so the keys must be in time order and not
    // empty. It has to be read here, before the vector is moved into the curve.
    auto clip = std::make_shared<platform::AnimationClip>(name, keys.back().time, loop);
    const platform::AnimationCurve curve(std::move(keys));
    clip->SetCurve("", platform::AnimatedProperty::LocalScaleX, curve);
    clip->SetCurve("", platform::AnimatedProperty::LocalScaleY, curve);
    return clip;
}

platform::Animation& AddAnimation(platform::GameObject& object, std::shared_ptr<platform::AnimationClip> clip, const char* name) {
    auto& animation = object.AddComponent<platform::Animation>();
    // Off so that an animation does not start with the scene; BuildFallingNote turns it back on
    // for the note.
    animation.playAutomatically = false;
    animation.AddClip(std::move(clip), name);
    return animation;
}

// What the builders share. The camera and the carousel are plain pointers that own nothing, and
// the carousel is null until BuildCarousel has run, so a pad or lane built before that would be
// wired to no carousel.
struct SceneParts {
    platform::Camera* camera = nullptr;
    CarouselController* carousel = nullptr;
    std::shared_ptr<platform::Sprite> rounded;
    std::shared_ptr<platform::Sprite> pressed;
};

platform::Camera& BuildCamera(platform::SceneBuilder& builder) {
    platform::GameObject& object = builder.CreateObject("PianoCamera");
    object.SetTag(platform::Camera::kMainCameraTag);
    object.GetTransform().SetPosition({0.0f, 0.0f, -kCanvasDistance});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCameraHalfHeight;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = kWhite;
    return camera;
}

platform::GameObject& BuildCanvas(platform::SceneBuilder& builder, platform::Camera& camera) {
    platform::GameObject& object = builder.CreateObject("PianoCanvas");
    object.AddRectTransform();
    auto& canvas = object.AddComponent<platform::Canvas>();
    canvas.renderMode = platform::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = kCanvasDistance;
    auto& scaler = object.AddComponent<platform::CanvasScaler>();
    scaler.uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReference;
    // Scales by height alone: the canvas stays 1080 units high, and another screen shape changes
    // just its width. The layout constants above count on this.
    scaler.matchWidthOrHeight = 1.0f;
    object.AddComponent<platform::GraphicRaycaster>();
    object.AddComponent<platform::CanvasMeshRenderer>();
    return object;
}

void BuildSounds(platform::SceneBuilder& builder) {
    auto& table = builder.CreateObject("PianoSounds").AddComponent<gamesframework::AudioDataCollection>();
    // A clip that could not be loaded is still entered, as a null under its id.
    for (const Lane& lane : kLanes) table.Sounds.emplace_back(lane.sound, PianoContent::Clip(lane.clip));
    for (const SceneSound& sound : kInterfaceSounds) table.Sounds.emplace_back(sound.id, PianoContent::Clip(sound.clip));
}

// A pad that sounds while pressed; its collider covers its square.
void BuildPad(platform::GameObject& mode, const Pad& pad, int index, const SceneParts& parts) {
    // The column centres lie at 1/6, 1/2 and 5/6 of the width. Index 4 gives (4 % 3 + 0.5) / 3 =
    // 0.5 across and, not being below 3, the lower row at 0.28.
    const glm::vec2 cell((static_cast<float>(index % 3) + 0.5f) / 3.0f, index < 3 ? 0.72f : 0.28f);
    platform::RectTransform& rect =
        AddFramed(mode, std::string("Pad") + std::to_string(index + 1), Frame::Box(cell, {}, glm::vec2(kPadSide)));
    std::shared_ptr<platform::Sprite> picture = PianoContent::Sprite(pad.picture);
    // Not a raycast target, as the pad gets a camera and a collider of its own to test touches
    // against.
    platform::Image& image = AddImage(rect, picture, pad.tint, false);
    if (*pad.label) AddText(AddFramed(rect.GetGameObject(), "Label", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f})), pad.label, 150, kInk);
    auto& collider = rect.GetGameObject().AddComponent<platform::BoxCollider>();
    collider.size = {kPadSide, kPadSide, 1.0f};
    auto& button = rect.GetGameObject().AddComponent<MagicSpecialButton>();
    button._camera = parts.camera;
    button._carouselController = parts.carousel;
    button._pianoImage = &image;
    // One picture serves both states, so swapping sprites on a press changes nothing to see.
    button._spriteOn = picture;
    button._spriteOff = picture;
    button._soundName = pad.sound;
    button._collider = &collider;
}

PlinkaroGameModeController& BuildPadMode(platform::GameObject& stage, const char* name, const PadSet& pads, const SceneParts& parts) {
    platform::GameObject& mode = AddFramed(stage, name, Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f})).GetGameObject();
    auto& controller = mode.AddComponent<PlinkaroGameModeController>();
    for (size_t i = 0; i < pads.size(); ++i) {
        BuildPad(mode, pads[i], static_cast<int>(i), parts);
        // Child i is the pad just built, because BuildPad adds one child to the mode and nothing
        // else is added to it. Another child put in before the pads would shift the list.
        controller._buttons.emplace_back(&mode.GetTransform().GetChild(i).GetGameObject());
    }
    mode.SetActive(false);  // the piano shows first
    return controller;
}

// One song lane: the key at the bottom, the receiver on the key's top edge, the glow over the lane
// and the generator at the top.
PianoButtonStructure& BuildLane(platform::GameObject& lanes, int index, const SceneParts& parts, platform::Animation*& keyDot) {
    const Lane& lane = kLanes[static_cast<size_t>(index)];
    // The lanes split the width evenly through their anchors: index 2 of 7 runs from 0.286 to
    // 0.429.
    const float left = static_cast<float>(index) / kSongPitchCount;
    const float right = static_cast<float>(index + 1) / kSongPitchCount;
    platform::GameObject& object =
        AddFramed(lanes, std::string("Lane") + lane.name, Frame::Span({left, 0.0f}, {right, 1.0f})).GetGameObject();
    auto& structure = object.AddComponent<PianoButtonStructure>();

    // Reaches from the key's top edge at 300 up to the lane's top, 10 units in from either side.
    platform::RectTransform& glow = AddFramed(object, "Glow", {{0.0f, 0.0f}, {1.0f, 1.0f}, {10.0f, kKeyHeight}, {-10.0f, 0.0f}});
    AddImage(glow, parts.rounded, {lane.color.r, lane.color.g, lane.color.b, 0.45f}, false).preserveAspect = false;

    platform::RectTransform& key = AddFramed(object, "Key", {{0.0f, 0.0f}, {1.0f, 0.0f}, {6.0f, 0.0f}, {-6.0f, kKeyHeight}});
    // Paler than the notes and the key dot, which take the full lane colour.
    platform::Image& keyImage = AddImage(key, parts.rounded, Mixed(lane.color, kWhite, 0.55f), false);
    keyImage.preserveAspect = false;
    AddText(AddFramed(key.GetGameObject(), "Name", Frame::Box({0.5f, 0.0f}, {0.0f, 60.0f}, {120.0f, 90.0f})), lane.name, 64, kInk);
    auto& keyCollider = key.GetGameObject().AddComponent<platform::BoxCollider>();

    platform::RectTransform& receiverRect =
        AddFramed(object, "Receiver", {{0.0f, 0.0f}, {1.0f, 0.0f}, {6.0f, kKeyHeight}, {-6.0f, kKeyHeight + kReceiverHeight}});
    auto& receiverCollider = receiverRect.GetGameObject().AddComponent<platform::BoxCollider>();
    receiverCollider.SetIsTrigger(true);
    // Narrower than the lane, which at the 1920 reference width measures (1920 - 470 - 30) / 7 =
    // 203 units, so a note falling in the next lane does not touch it.
    receiverCollider.size = {100.0f, kReceiverHeight, 100.0f};
    auto& receiver = receiverRect.GetGameObject().AddComponent<NoteReceiver>();
    receiver._noteGlow = &glow.GetGameObject();
    // NoteReceiver::Start writes this colour to the glow, so it replaces the one given to the
    // glow's image above; a new tint has to be set here.
    receiver._color = {lane.color.r, lane.color.g, lane.color.b, 0.45f};

    // The offset is half a note, -96 / 2 = -48, so a note that starts at the generator's centre
    // has its upper edge on the lane's top.
    platform::RectTransform& generatorRect =
        AddFramed(object, "Generator", Frame::Box({0.5f, 1.0f}, {0.0f, -kNoteSize / 2.0f}, glm::vec2(kNoteSize)));
    auto& generator = generatorRect.GetGameObject().AddComponent<NoteGenerator>();
    // The template of this name needs a FallingNote on its root, or GenerateNote destroys the copy
    // and returns null.
    generator._notePrefab = kFallingNotePrefab;
    generator._noteColor = lane.color;

    auto& button = key.GetGameObject().AddComponent<PlinkaroButton>();
    button._camera = parts.camera;
    button._carouselController = parts.carousel;
    button._pianoImage = &keyImage;
    button._spriteOn = parts.pressed;
    button._spriteOff = parts.rounded;
    button._soundName = lane.sound;
    button._collider = &keyCollider;
    button._noteCollider = &receiverCollider;
    // The lane's pitch is kept here. NoteGenerator::Start reads it back through the structure and
    // the key, so _pianoButton below must point to the object that carries this button.
    button._pitch = static_cast<SongPitch>(index);

    platform::RectTransform& dot = AddFramed(key.GetGameObject(), "KeyDot", Frame::Box({0.5f, 1.0f}, {0.0f, 60.0f}, {56.0f, 56.0f}));
    AddImage(dot, PianoContent::Rounded(28.0f, 1.0f), lane.color, false);
    // The dot starts at zero size and its clip ends there, so it shows while the clip runs: 1.2 at
    // 0.25 s, 1.0 at 0.45 s and gone at 0.7 s.
    dot.SetLocalScale({0.0f, 0.0f, 1.0f});
    // Handed back through the reference parameter because the return value is the lane;
    // BuildPianoMode passes it on to the countdown.
    keyDot = &AddAnimation(dot.GetGameObject(),
                           ScaleClip(CountDownAnimationController::kKeyDotClip, {{0.0f, 0.0f}, {0.25f, 1.2f}, {0.45f, 1.0f}, {0.7f, 0.0f}}),
                           CountDownAnimationController::kKeyDotClip);

    structure._pianoButton = &key.GetGameObject();
    structure._noteReceiver = &receiver;
    structure._noteGenerator = &generator;
    return structure;
}

KeyvoloSongButton& BuildSongButton(platform::GameObject& row, int index, const std::shared_ptr<KeyvoloSong>& song,
                                   const SceneParts& parts) {
    // Five songs give a button a fifth of the row: index 1 spans 0.2 to 0.4, less a margin of 10
    // units.
    const float left = static_cast<float>(index) / static_cast<float>(kSongs.size());
    const float right = static_cast<float>(index + 1) / static_cast<float>(kSongs.size());
    platform::RectTransform& rect = AddFramed(row, "Song" + std::to_string(index + 1), Frame::Span({left, 0.0f}, {right, 1.0f}, 10.0f));
    // The face takes the touches for the toggle; the ring and the name laid over it do not.
    platform::Image& face = AddImage(rect, parts.rounded, Mixed(kLanes[static_cast<size_t>(index)].color, kWhite, 0.35f), true);
    face.preserveAspect = false;
    // The margin of -8 lets the ring reach 8 units beyond the face on each side. As the toggle's
    // graphic it marks the button that is on.
    platform::RectTransform& mark = AddFramed(rect.GetGameObject(), "Playing", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}, -8.0f));
    platform::Image& ring = AddImage(mark, parts.rounded, {1.0f, 1.0f, 1.0f, 0.55f}, false);
    ring.preserveAspect = false;
    // Put first among the face's children, so the name added next is drawn over it.
    mark.GetGameObject().GetTransform().SetAsFirstSibling();
    AddText(AddFramed(rect.GetGameObject(), "Name", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}, 8.0f)), song ? song->SongName : "", 36, kInk);

    auto& toggle = rect.GetGameObject().AddComponent<platform::Toggle>();
    toggle.targetGraphic = &face;
    toggle.graphic = &ring;
    // Sets the start state without raising the value change, since that is what KeyvoloSongButton
    // takes as a press.
    toggle.SetIsOnWithoutNotify(false);
    auto& button = rect.GetGameObject().AddComponent<KeyvoloSongButton>();
    button._song = song;
    button._buttonSound = "SongSelect";
    button._buttonToggle = &toggle;
    return button;
}

platform::Animation& BuildCountDigit(platform::GameObject& parent, const char* digit) {
    platform::RectTransform& rect = AddFramed(parent, std::string("Count") + digit, Frame::Box({0.5f, 0.55f}, {}, {400.0f, 400.0f}));
    AddText(rect, digit, 300, {1.0f, 1.0f, 1.0f, 1.0f});
    // Like the key dot, a digit has no size before and after its clip, which overshoots to 1.4 at
    // 0.2 s, rests at 1.0 by 0.55 s and is gone at 0.8 s.
    rect.SetLocalScale({0.0f, 0.0f, 1.0f});
    return AddAnimation(rect.GetGameObject(),
                        ScaleClip(CountDownAnimationController::kCountClip, {{0.0f, 0.0f}, {0.2f, 1.4f}, {0.55f, 1.0f}, {0.8f, 0.0f}}),
                        CountDownAnimationController::kCountClip);
}

// Stars shot up from below the keys, three bursts that rise and fall.
VictoryAnimationManager& BuildVictory(platform::GameObject& object) {
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    particles.loop = false;
    particles.playOnAwake = false;
    // Pairs of a time in seconds and a number of stars, 130 in all within the first second.
    particles.bursts = {{0.0f, 50}, {0.5f, 40}, {1.0f, 40}};
    // Without the picture the particles get no material here, but the victory object is still
    // built and wired.
    if (std::shared_ptr<platform::Sprite> star = PianoContent::Sprite("Piano/Star1")) {
        auto material = std::make_shared<platform::Material>("Sprites/Default");
        material->SetMainTexture(star->Texture());
        particles.SetSharedMaterial(std::move(material));
    }
    // Under a gravity of 9.81 the modifier below leaves 5.89, so a star shot straight up climbs
    // between 64 / 11.8 = 5.4 and 121 / 11.8 = 10.3 units. From y = -5.5 that ends between the
    // middle of the view and just under its top at 5.
    particles.startSpeed = {8.0f, 11.0f};
    particles.startSize = {0.35f, 0.7f};
    particles.gravityModifier = 0.6f;
    particles.simulationSpace = platform::ParticleSystem::SimulationSpace::World;
    particles.sortingOrder = 10;
    auto& manager = object.AddComponent<VictoryAnimationManager>();
    manager._particleSystem = &particles;
    return manager;
}

// Connects the lanes, songs, countdown and victory stars to one KeyvoloMusicController. It needs
// the builder and the canvas besides the stage because the countdown, its digits, the input
// blocker and the stars live outside the mode's own object, while the music controller is a child
// of the mode.
PlinkaroGameModeController& BuildPianoMode(platform::SceneBuilder& builder, platform::GameObject& stage, platform::GameObject& canvas,
                                           const SceneParts& parts) {
    platform::GameObject& mode = AddFramed(stage, "PianoGame", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f})).GetGameObject();
    auto& controller = mode.AddComponent<PlinkaroGameModeController>();
    // Leaves 130 + 20 = 150 units at the top for the song row. The stage is 1080 - 60 = 1020 units
    // high, so the lanes get 870.
    platform::GameObject& lanes =
        AddFramed(mode, "Lanes", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -kSongRowHeight - 20.0f}}).GetGameObject();
    platform::GameObject& row =
        AddFramed(mode, "SongButtons", {{0.0f, 1.0f}, {1.0f, 1.0f}, {kSongRowLeft, -kSongRowHeight}, {0.0f, 0.0f}}).GetGameObject();

    auto& music = mode.AddChild("KeyvoloMusicController").AddComponent<KeyvoloMusicController>();
    music._songEndedSound = "SongEnded";
    music._songVelocity = kNoteSpeed;
    auto& countDown = builder.CreateObject("CountDown").AddComponent<CountDownAnimationController>();
    countDown._carouselController = parts.carousel;
    // Fills three lists in the same order, so index i means the same pitch among the lanes, the
    // mode's buttons and the countdown's dots.
    for (int i = 0; i < kSongPitchCount; ++i) {
        platform::Animation* dot = nullptr;
        PianoButtonStructure& lane = BuildLane(lanes, i, parts, dot);
        music._pianoButtons.emplace_back(&lane);
        controller._buttons.emplace_back(lane.PianoButton());
        countDown._keyDotAnimations.emplace_back(dot);
    }
    // The song stays null when its text is missing or the reader refuses it. The button is still
    // made, with an empty name, which keeps the list in step with kSongs.
    for (size_t i = 0; i < kSongs.size(); ++i) {
        std::shared_ptr<KeyvoloSong> song;
        if (std::shared_ptr<platform::TextAsset> text = PianoContent::Text(kSongs[i]))
            song = KeyvoloSongReader::Read(text->Text(), kSongs[i]);
        music._songButtons.emplace_back(&BuildSongButton(row, static_cast<int>(i), song, parts));
    }

    // Added to the canvas after the stage and the carousel slot, so the digits come later among
    // its children and are drawn over them.
    platform::GameObject& digits = AddFramed(canvas, "CountDigits", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f})).GetGameObject();
    countDown._count3Animation = &BuildCountDigit(digits, "3");
    countDown._count2Animation = &BuildCountDigit(digits, "2");
    countDown._count1Animation = &BuildCountDigit(digits, "1");
    platform::RectTransform& blocker = AddFramed(canvas, "InputBlocker", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}));
    // Fully transparent, yet a raycast target across the whole canvas, so while it is active it
    // catches the touches meant for the controls behind it.
    AddImage(blocker, nullptr, {1.0f, 1.0f, 1.0f, 0.0f}, true);
    countDown._inputBlocker = &blocker.GetGameObject();
    music._countDownAnimationController = &countDown;

    platform::GameObject& victory = builder.CreateObject("PianoVictory");
    // The stage runs from 30 to 1450 of 1920 units, so its middle is 220 units left of the
    // screen's, which is 220 / 108 = 2.04 world units and gives x = -2. The start is half a unit
    // below the view's bottom at -5, and z = -1 is nearer to the camera than the canvas at 0.
    victory.GetTransform().SetPosition({-2.0f, -5.5f, -1.0f});
    music._victoryAnimationManager = &BuildVictory(victory);
    return controller;
}

// The carousel: a hub that takes drags, and the six mode buttons around it; the chosen mode's button
// turns to the bottom, over the marker.
CarouselController& BuildCarousel(platform::GameObject& canvas, platform::Camera& camera) {
    platform::RectTransform& column =
        AddFramed(canvas, "CarouselColumn", {{1.0f, 0.0f}, {1.0f, 1.0f}, {-kCarouselColumn, 0.0f}, {0.0f, 0.0f}});
    // Stands 100 units below the centre of the lowest mode button, at 60 - 158 - 100 = -198. Half
    // a button (59) and half the marker's height (15) leave a gap of 26 between them.
    platform::RectTransform& marker = AddFramed(
        column.GetGameObject(), "Marker", Frame::Box({0.5f, 0.5f}, {0.0f, kCarouselCentre.y - kButtonRadius - 100.0f}, {60.0f, 30.0f}));
    AddImage(marker, PianoContent::Rounded(14.0f, 1.0f), kHubColor, false).preserveAspect = false;

    // The hub and the mode buttons are children of this object and turn with it, while the marker
    // belongs to the column and stays in place.
    platform::RectTransform& rect =
        AddFramed(column.GetGameObject(), "Carousel", Frame::Box({0.5f, 0.5f}, {0.0f, kCarouselCentre.y}, {10.0f, 10.0f}));
    auto& carousel = rect.GetGameObject().AddComponent<CarouselController>();
    carousel._camera = &camera;
    // Eases out a little past the end and settles.
    carousel._carouselAnimationSpeedCurve =
        platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.4f}, {0.75f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});

    platform::RectTransform& hub = AddFramed(rect.GetGameObject(), "Hub", Frame::Box({0.5f, 0.5f}, {}, glm::vec2(kHubSide)));
    AddImage(hub, PianoContent::Rounded(31.0f, 1.0f), kHubColor, false).preserveAspect = false;
    AddImage(AddFramed(hub.GetGameObject(), "Note", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}, 30.0f)), PianoContent::Sprite("Piano/Note"),
             kWhite, false);

    for (const ModeButton& mode : kModeButtons) {
        // Seen at the bottom once the carousel stands at the mode's angle.
        const float radians = glm::radians(static_cast<float>(-mode.degree));
        // Angle 0 is straight down, and larger degrees go clockwise from there. Mode 60 sits at
        // (-136.8, -79) to the lower left, and turning the carousel by +60 degrees brings it to
        // (0, -158).
        const glm::vec2 place(kButtonRadius * std::sin(radians), -kButtonRadius * std::cos(radians));
        platform::GameObject& object = rect.GetGameObject().AddChild(std::string("Mode") + std::to_string(mode.degree));
        platform::RectTransform& buttonRect = object.AddRectTransform();
        // Divided by the scale set below, so 118 / 0.24 = 491.7 local units come out as 118 on the
        // canvas. The label's font size counts in these local units too: 200 appears as 48.
        buttonRect.SetSizeDelta(glm::vec2(kIconSide / kPrismScale));
        buttonRect.SetAnchoredPosition(place);
        buttonRect.SetLocalScale(glm::vec3(kPrismScale));
        // The prism's point outwards.
        buttonRect.SetLocalRotation(platform::Euler(0.0f, 0.0f, 180.0f - static_cast<float>(mode.degree)));
        platform::RectTransform& icon = AddFramed(object, "Icon", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}));
        // Half a turn against the button makes the icon upright once it is at the bottom: for mode
        // 60 the button's 120, these 180 and the carousel's 60 add up to 360.
        icon.SetLocalRotation(platform::Euler(0.0f, 0.0f, 180.0f));
        AddImage(icon, PianoContent::Sprite(mode.picture), kWhite, false);
        if (*mode.label) AddText(AddFramed(icon.GetGameObject(), "Label", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f})), mode.label, 200, kInk);

        auto& button = object.AddComponent<CarouselButton>();
        button._carouselController = &carousel;
        button._mode = mode.mode;
        button._buttonDegree = mode.degree;
        // The neighbours by angle, wrapped where the circle closes: mode 300 has 0 on its left,
        // and mode 0 has 300 on its right.
        button._leftButtonDegree = Wrapped(mode.degree + 60);
        button._rightButtonDegree = Wrapped(mode.degree - 60);
        carousel._carouselButtons.emplace_back(&object);
    }
    return carousel;
}

}  // namespace

// The order of calls carries both dependencies and drawing order. The background goes in as the
// canvas's first child, behind the rest, and parts.carousel has to be set before BuildPianoMode
// and BuildPadMode copy it into their buttons. The parts themselves last just as long as this
// call.
void BuildPianoFreePlay(platform::SceneBuilder& builder) {
    SceneParts parts;
    parts.camera = &BuildCamera(builder);
    parts.rounded = PianoContent::Rounded(12.0f, 1.0f);
    // The same shape at shade 0.72, so a pressed key turns darker while its tint stays as it is.
    parts.pressed = PianoContent::Rounded(12.0f, 0.72f);
    BuildSounds(builder);
    platform::GameObject& canvas = BuildCanvas(builder, *parts.camera);

    platform::RectTransform& background = AddFramed(canvas, "Background", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}));
    auto& game = builder.CreateObject("PlinkaroGameController").AddComponent<PlinkaroGameController>();
    game._backgroundImage = &AddImage(background, nullptr, game._red, false);

    // Keeps 30 units free at the left, top and bottom and the carousel's 470 on the right.
    platform::GameObject& stage =
        AddFramed(canvas, "Stage", {{0.0f, 0.0f}, {1.0f, 1.0f}, {30.0f, 30.0f}, {-kCarouselColumn, -30.0f}}).GetGameObject();
    // The carousel is built before the pads, which ask it whether it is being dragged.
    platform::GameObject& carouselSlot = AddFramed(canvas, "CarouselSlot", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f})).GetGameObject();
    parts.carousel = &BuildCarousel(carouselSlot, *parts.camera);
    game._carouselController = parts.carousel;

    game._pianoGame = &BuildPianoMode(builder, stage, canvas, parts);
    game._animalsGame = &BuildPadMode(stage, "AnimalsGame", kAnimals, parts);
    game._colorsGame = &BuildPadMode(stage, "ColorsGame", kColors, parts);
    game._leavesGame = &BuildPadMode(stage, "LeavesGame", kLeaves, parts);
    game._numbersGame = &BuildPadMode(stage, "NumbersGame", kNumbers, parts);
    game._starsGame = &BuildPadMode(stage, "StarsGame", kStars, parts);
}

void BuildFallingNote(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    rect.SetSizeDelta(glm::vec2(kNoteSize));
    // GenerateNote colours the Graphic on the root, so this image takes the lane's colour, while
    // the white picture on the child below keeps its own.
    auto& image = root.AddComponent<platform::Image>();
    image.sprite = PianoContent::Rounded(31.0f, 1.0f);
    auto& note = root.AddComponent<FallingNote>();
    AddImage(AddFramed(root, "Note", Frame::Span({0.0f, 0.0f}, {1.0f, 1.0f}, 14.0f)), PianoContent::Sprite("Piano/Note"), kWhite, false);
    // A looping pulse between 1.0 and 1.08 that takes 0.8 s; it begins and ends at the same size,
    // so the loop has no jump.
    note._noteAnimator =
        &AddAnimation(root, ScaleClip(FallingNote::kNoteClip, {{0.0f, 1.0f}, {0.4f, 1.08f}, {0.8f, 1.0f}}, true), FallingNote::kNoteClip);
    note._noteAnimator.Get()->playAutomatically = true;
    auto& button = root.AddComponent<platform::Button>();
    button.targetGraphic = &image;
    // The listener holds a Ref and tests it, so a click that comes after the note is gone does
    // nothing.
    button.OnClick().AddListener([target = platform::Ref<FallingNote>(&note)] {
        if (FallingNote* live = target.Get()) live->OnClick();
    });
    // The receivers are static triggers: the note's body is what lets them meet it.
    root.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
    // Carries the tag that NoteReceiver::OnTriggerEnter compares; without it the receiver would
    // ignore the note. Being a child, it can be hidden by the receiver while the root with its
    // picture and button stays. Its box is 96 * 0.8 = 76.8 units wide and high, a little smaller
    // than the note.
    platform::GameObject& hit = root.AddChild("Hit");
    hit.SetTag(NoteReceiver::kNoteTag);
    hit.AddComponent<platform::BoxCollider>().size = {kNoteSize * 0.8f, kNoteSize * 0.8f, 1.0f};
}

}  // namespace games::piano
