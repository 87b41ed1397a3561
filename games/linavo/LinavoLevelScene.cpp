/*
 * Builds a level's scene from its LinavoLevel record and registers such a builder for each level
 * in the list. BuildLevelScene creates one set of shared variables, events and tags, then passes
 * it to the helpers, which store the pointers in the components they add; that is how the ball,
 * the line drawing, the tutorial and the end screen reach each other. World objects come first,
 * then the line creator, then the canvas with its buttons and overlays. The drawn line is a
 * separate prefab, found by name.
 */
#include "games/linavo/LinavoLevelScene.h"

#include <array>
#include <string>
#include <utility>

#include "games/linavo/EndGameUI.h"
#include "games/linavo/GameTutorial.h"
#include "games/linavo/GameplayCamera.h"
#include "games/linavo/GameplayUI.h"
#include "games/linavo/LinavoContent.h"
#include "games/linavo/LinavoLevelList.h"
#include "games/linavo/Line.h"
#include "games/linavo/LineCreator.h"
#include "games/linavo/PlayerScripts.h"
#include "games/linavo/StarPainter.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/scenedata/EventListenerTB.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/scenedata/TBTagManager.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::linavo {
namespace {

// --- the world, in units of a view 10 high
constexpr float kHalfHeight = 5.0f;
// Used for the collider and, doubled, for the picture: 0.4 gives a picture side of 0.8, so the two
// stay in step when this changes.
constexpr float kBallRadius = 0.4f;
// Less than half the picture's side, 0.85 / 2 = 0.425, so the ball has to reach a little into the
// star's picture to touch its trigger.
constexpr float kStarRadius = 0.35f;
constexpr float kStarSide = 0.85f;
constexpr float kGoalSide = 1.7f;
// Smaller on both axes than the goal's picture side of 1.7, so brushing the edge of the picture
// does not reach the trigger.
constexpr glm::vec2 kGoalTrigger{1.2f, 1.3f};
constexpr float kSpikeHeight = 1.1f;
// Width and height of the touch area, kept inside the 1.1 picture side; see BuildTouchables for
// where it sits.
constexpr glm::vec2 kSpikeTrigger{0.55f, 0.85f};
constexpr float kLineWidth = 0.16f;
constexpr float kPulseTime = 0.8f;  // seconds, the waiting ball's breath

const platform::Color kSky{0.62f, 0.84f, 0.98f, 1.0f};
const platform::Color kMeadowTint{1.0f, 1.0f, 1.0f, 0.5f};
const platform::Color kBoxColor{0.62f, 0.4f, 0.22f, 1.0f};
const platform::Color kLineColor{0.33f, 0.2f, 0.62f, 1.0f};
const platform::Color kVeil{0.1f, 0.1f, 0.25f, 0.55f};
const platform::Color kPanelColor{1.0f, 0.97f, 0.86f, 0.95f};
const platform::Color kLevelColor{0.25f, 0.2f, 0.55f, 1.0f};

// Passed as the renderers' sortingOrder, from back to front: a drawn line covers boxes, spikes and
// stars, and the ball covers the line.
enum class Order { Backdrop = 0, Box = 1, Thing = 2, Line = 3, Ball = 4 };

// An id that the sound table is searched by, with the content address of its clip.
struct Sound {
    const char* id;
    const char* clip;
};
// The array size must follow the entries: too small a number does not compile, while too large a
// one leaves entries whose id and clip are null pointers.
constexpr std::array<Sound, 7> kSounds{{
    {"Start", "Linavo/Sounds/Start"},
    {"Death", "Linavo/Sounds/Death"},
    {"Score", "Linavo/Sounds/Score"},
    {"Win", "Linavo/Sounds/Win"},
    {"Lose", "Linavo/Sounds/Lose"},
    {"EndGame", "Linavo/Sounds/EndGame"},
    {"confirm", "Linavo/Sounds/Confirm"},
}};

// What the level's components share.
struct SharedAssets {
    // Held by both the tutorial and the line creator, so the two see the same pause state.
    std::shared_ptr<gamesframework::BoolVariable> paused = std::make_shared<gamesframework::BoolVariable>("paused");
    // This one and gameEnded go to the ball's PlayerScripts alone; the end screen gets won and
    // score.
    std::shared_ptr<gamesframework::BoolVariable> playingLevel = std::make_shared<gamesframework::BoolVariable>("playingLevel");
    std::shared_ptr<gamesframework::BoolVariable> gameEnded = std::make_shared<gamesframework::BoolVariable>("gameEnded");
    // Shared by PlayerScripts and EndGameUI, as score is, so the end screen reads the same
    // variables the ball's script holds.
    std::shared_ptr<gamesframework::BoolVariable> won = std::make_shared<gamesframework::BoolVariable>("won");
    std::shared_ptr<gamesframework::IntVariable> score = std::make_shared<gamesframework::IntVariable>("score");
    // The link between GameplayCamera and LineCreator: both hold this variable, so neither needs a
    // direct reference to the other.
    std::shared_ptr<gamesframework::GameObjectVariable> camera = std::make_shared<gamesframework::GameObjectVariable>("gameplayCamera");
    std::shared_ptr<gamesframework::EventTB> drewFirstLine = std::make_shared<gamesframework::EventTB>("drewFirstLineEvent");
    std::shared_ptr<gamesframework::EventTB> scoreUpdated = std::make_shared<gamesframework::EventTB>("scoreUpdatedEvent");
    // Given to PlayerScripts and to the end screen's listener, whose response shows the result.
    std::shared_ptr<gamesframework::EventTB> gameEndedEvent = std::make_shared<gamesframework::EventTB>("gameEndedEvent");
    std::shared_ptr<gamesframework::TBTagManager> tags = MakeTags();

    // The tag names come from PlayerScripts' own constants, so the manager, the tagged objects and
    // the script agree on the spelling. The inactive tag is listed too, although no object built
    // here starts with it.
    static std::shared_ptr<gamesframework::TBTagManager> MakeTags() {
        auto tags = std::make_shared<gamesframework::TBTagManager>("LinavoTags");
        tags->tags = {PlayerScripts::kSpikeTag, PlayerScripts::kScoreTag, PlayerScripts::kWinTag, PlayerScripts::kInactiveTag};
        return tags;
    }
};

// Places a new object in the z = 0 plane and turns it about the z axis by degrees, the unit the
// level list uses.
platform::GameObject& Thing(platform::SceneBuilder& builder, const char* name, glm::vec2 at, float angle) {
    platform::GameObject& object = builder.CreateObject(name);
    object.GetTransform().SetPosition({at, 0.0f});
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, angle});
    return object;
}

// The side is in world units; the size comes from the sprite made for it and not from the object's
// scale, so colliders on the same object are not stretched.
void Picture(platform::GameObject& object, const char* address, float side, Order order) {
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = LinavoContent::WorldPicture(address, side);
    renderer.sortingOrder = static_cast<int>(order);
}

// Both fields are needed: the tag text and the manager that lists it, which is the one shared by
// the whole level.
void Tag(platform::GameObject& object, const char* tag, const SharedAssets& shared) {
    auto& tbTag = object.AddComponent<gamesframework::TBTag>();
    tbTag.tagManager = shared.tags;
    tbTag.tagTB = tag;
}

void BuildBoxes(platform::SceneBuilder& builder, const LinavoLevel& level) {
    for (const LevelBox& box : level.boxes) {
        platform::GameObject& object = Thing(builder, "Box", box.at, box.angle);
        // One scale sizes the picture and the collider together. A box of size {4, 0.5} measures 4
        // by 0.5 world units as long as the plain sprite and a new collider are one unit a side.
        object.GetTransform().SetLocalScale({box.size, 1.0f});
        auto& renderer = object.AddComponent<platform::SpriteRenderer>();
        renderer.sprite = LinavoContent::Plain(kBoxColor);
        renderer.sortingOrder = static_cast<int>(Order::Box);
        // Left as a solid collider, unlike the spikes, stars and goal, which set isTrigger.
        object.AddComponent<platform::BoxCollider2D>();
    }
}

void BuildTouchables(platform::SceneBuilder& builder, const LinavoLevel& level, const SharedAssets& shared) {
    for (const LevelSpike& spike : level.spikes) {
        platform::GameObject& object = Thing(builder, "Spike", spike.at, spike.angle);
        // The picture hangs on a child raised by half its height, 1.1 / 2 = 0.55, so the spike's
        // own origin stays at its foot. The angle then turns it about the foot: at 180 degrees it
        // hangs down from the same point.
        platform::GameObject& picture = object.AddChild("Cactus");
        picture.GetTransform().SetLocalPosition({0.0f, kSpikeHeight / 2.0f, 0.0f});
        Picture(picture, "Linavo/Spike", kSpikeHeight, Order::Thing);
        auto& trigger = object.AddComponent<platform::BoxCollider2D>();
        trigger.isTrigger = true;
        trigger.size = kSpikeTrigger;
        // Centres the trigger on the raised picture. With a height of 0.85 it spans 0.125 to 0.975
        // above the foot, and it turns with the spike because the offset is local.
        trigger.offset = {0.0f, kSpikeHeight / 2.0f};
        Tag(object, PlayerScripts::kSpikeTag, shared);
    }
    for (glm::vec2 at : level.stars) {
        platform::GameObject& star = Thing(builder, "Star", at, 0.0f);
        Picture(star, "Linavo/Star", kStarSide, Order::Thing);
        auto& trigger = star.AddComponent<platform::CircleCollider2D>();
        trigger.isTrigger = true;
        trigger.radius = kStarRadius;
        // The score tag, not the object's name, marks it as a star for PlayerScripts.
        Tag(star, PlayerScripts::kScoreTag, shared);
    }
    // Unlike a spike, the goal is centred on its point, so neither the picture nor the trigger
    // needs an offset.
    platform::GameObject& goal = Thing(builder, "Goal", level.goal, 0.0f);
    Picture(goal, "Linavo/Goal", kGoalSide, Order::Thing);
    auto& trigger = goal.AddComponent<platform::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = kGoalTrigger;
    Tag(goal, PlayerScripts::kWinTag, shared);
}

// Waiting, the ball breathes; from Play on it just rolls.
std::shared_ptr<platform::AnimatorController> BallController() {
    using platform::AnimatedProperty;
    using platform::AnimationCurve;
    // Loops without a jump because the first and last keys are both 1.0; the swell to 1.08 comes
    // at 0.4 seconds, half of kPulseTime.
    auto waiting = std::make_shared<platform::AnimationClip>("waiting", kPulseTime, true);
    auto rolling = std::make_shared<platform::AnimationClip>("rolling", 1.0f, true);
    for (AnimatedProperty axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY}) {
        // "Picture" is the name of the child made in BuildCharacter, and the two must match.
        // Scaling that child leaves the collider on the ball itself at its full radius.
        waiting->SetCurve("Picture", axis, AnimationCurve({{0.0f, 1.0f}, {kPulseTime / 2.0f, 1.08f}, {kPulseTime, 1.0f}}));
        // Writes a constant scale of 1, so a ball released in the middle of a breath does not keep
        // a swollen picture while it rolls.
        rolling->SetCurve("Picture", axis, AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    }
    auto controller = std::make_shared<platform::AnimatorController>("LinavoBall");
    // The parameter's name and the transition's condition both use PlayerScripts' constant, so the
    // trigger that script sets is the one the controller knows.
    controller->parameters.push_back({.name = PlayerScripts::kPlayTrigger, .type = platform::AnimatorParameterType::Trigger});
    platform::AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{.name = "Waiting", .loop = true, .motion = waiting, .behaviours = {}},
                    {.name = "Rolling", .loop = true, .motion = rolling, .behaviours = {}}};
    // The one transition runs from Waiting to Rolling. There is no way back, so a waiting ball
    // again means a newly built scene.
    layer.transitions = {{.from = "Waiting", .to = "Rolling", .conditions = {{.parameter = PlayerScripts::kPlayTrigger}}}};
    controller->layers.push_back(std::move(layer));
    return controller;
}

// Puts the body, collider, animator and script on the one object and the picture on a child, so
// the animation can scale the picture without touching the physics.
void BuildCharacter(platform::SceneBuilder& builder, const LinavoLevel& level, const SharedAssets& shared) {
    platform::GameObject& ball = Thing(builder, "Character", level.start, 0.0f);
    auto& body = ball.AddComponent<platform::Rigidbody2D>();
    body.SetBodyType(platform::RigidbodyType2D::Static);  // until Play
    auto& collider = ball.AddComponent<platform::CircleCollider2D>();
    collider.radius = kBallRadius;
    collider.sharedMaterial =
        std::make_shared<platform::PhysicsMaterial2D>(platform::PhysicsMaterial2D{.friction = 0.6f, .bounciness = 0.1f});
    Picture(ball.AddChild("Picture"), "Linavo/Ball", 2.0f * kBallRadius, Order::Ball);
    auto& animator = ball.AddComponent<platform::Animator>();
    animator.SetController(BallController());

    auto& player = ball.AddComponent<PlayerScripts>();
    player.score = shared.score;
    player.playingLevel = shared.playingLevel;
    player.gameEnded = shared.gameEnded;
    player.won = shared.won;
    player.gameEndedEvent = shared.gameEndedEvent;
    player.scoreUpdatedEvent = shared.scoreUpdated;
    // The script is added last because it is given the body and the animator made above.
    player.rigidbody2D = &body;
    player.animator = &animator;
}

// Returns the button so that the caller can attach a listener or hand the button to a component
// that looks after it.
platform::Button& RoundButton(platform::GameObject& parent, const std::string& name, const UiBox& box, const char* picture) {
    platform::GameObject& object = PlaceChild(parent, name, box).GetGameObject();
    ShowPicture(object, LinavoContent::Picture(picture));
    return MakePressable(object);
}

// The component sits on the overlay and the visible page is its child. The page fills the canvas
// and is itself the button, so a press anywhere on it finishes the tutorial.
void BuildTutorial(platform::GameObject& canvas, const SharedAssets& shared) {
    platform::GameObject& overlay = PlaceChild(canvas, "Tutorial", UiBox::Fill()).GetGameObject();
    auto& tutorial = overlay.AddComponent<GameTutorial>();
    tutorial._paused = shared.paused;
    platform::GameObject& page = PlaceChild(overlay, "TutorialPage", UiBox::Fill()).GetGameObject();
    page.AddComponent<platform::Image>().color = kVeil;
    // Captures a Ref and asks it again at the press, so the press does nothing if the tutorial is
    // no longer there.
    MakePressable(page).OnClick().AddListener([target = platform::Ref<GameTutorial>(&tutorial)] {
        if (GameTutorial* shown = target.Get()) shown->FinishTutorial();
    });
    ShowPicture(PlaceChild(page, "TutorialPencil", {{0.5f, 0.5f}, {-260.0f, 80.0f}, {300.0f, 300.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Pencil"));
    ShowPicture(PlaceChild(page, "TutorialBall", {{0.5f, 0.5f}, {40.0f, 160.0f}, {180.0f, 180.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Ball"));
    ShowPicture(PlaceChild(page, "TutorialFinger", {{0.5f, 0.5f}, {260.0f, -120.0f}, {340.0f, 340.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Finger"));
}

void BuildEndScreen(platform::GameObject& canvas, const SharedAssets& shared) {
    platform::GameObject& screen = PlaceChild(canvas, "EndScreen", UiBox::Fill()).GetGameObject();
    auto& ui = screen.AddComponent<EndGameUI>();
    ui.won = shared.won;
    ui.score = shared.score;
    // The listener and EndGameUI sit on the parent of both panels, so switching a panel off does
    // not switch them off with it. The event leads to ShowEndGameUI through the response below.
    auto& listener = screen.AddComponent<gamesframework::EventListenerTB>();
    listener._event = shared.gameEndedEvent;
    listener._response.AddListener([target = platform::Ref<EndGameUI>(&ui)] {
        if (EndGameUI* end = target.Get()) end->ShowEndGameUI();
    });
    // Copied into the button listeners below, which test it at the press in the same way as the
    // tutorial's page does.
    const platform::Ref<EndGameUI> target(&ui);

    platform::GameObject& panel = PlaceChild(screen, "EndPanel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 640.0f}}).GetGameObject();
    panel.AddComponent<platform::Image>().color = kPanelColor;
    auto& painter = panel.AddComponent<StarPainter>();
    painter.emptyStarSprite = LinavoContent::Picture("Linavo/StarEmpty");
    painter.paintedStarSprites = {LinavoContent::Picture("Linavo/Star")};
    // Three slots match LinavoLevelList::kMaxStars; raising that limit means adding slots here and
    // on the level button as well.
    for (int i = 0; i < 3; ++i) {
        // Gives x = -230, 0 and 230 for i = 0, 1 and 2, a row centred on the panel, with the
        // middle star 30 units higher than its neighbours.
        const float x = (static_cast<float>(i) - 1.0f) * 230.0f;
        const float y = i == 1 ? -150.0f : -180.0f;
        painter.stars.emplace_back(
            &ShowPicture(PlaceChild(panel, "EndStar" + std::to_string(i), {{0.5f, 1.0f}, {x, y}, {200.0f, 200.0f}}).GetGameObject(),
                         painter.emptyStarSprite));
    }
    RoundButton(panel, "BackButtonEnd", {{0.5f, 0.0f}, {-260.0f, 170.0f}, {200.0f, 200.0f}}, "Linavo/BackArrow")
        .OnClick()
        .AddListener([target] {
            if (EndGameUI* end = target.Get()) end->GoBack();
        });
    RoundButton(panel, "RestartButton", {{0.5f, 0.0f}, {0.0f, 170.0f}, {200.0f, 200.0f}}, "Linavo/Replay").OnClick().AddListener([target] {
        if (EndGameUI* end = target.Get()) end->RestartLevel();
    });
    // Gets no listener here, unlike Back and Restart; EndGameUI receives the button itself.
    ui.nextLevelButton = &RoundButton(panel, "NextButton", {{0.5f, 0.0f}, {260.0f, 170.0f}, {200.0f, 200.0f}}, "Linavo/Play");
    ui.holderObject = &panel;
    ui.starPainter = &painter;

    // Same place and size as the end panel, but a sibling of it, so EndGameUI can show either one
    // without the other. It offers a way back and no next level.
    platform::GameObject& last = PlaceChild(screen, "LastLevelPanel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 640.0f}}).GetGameObject();
    last.AddComponent<platform::Image>().color = kPanelColor;
    ShowPicture(PlaceChild(last, "Trophy", {{0.5f, 1.0f}, {0.0f, -220.0f}, {320.0f, 320.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Trophy"));
    RoundButton(last, "BackButtonLast", {{0.5f, 0.0f}, {0.0f, 150.0f}, {200.0f, 200.0f}}, "Linavo/BackArrow")
        .OnClick()
        .AddListener([target] {
            if (EndGameUI* end = target.Get()) end->GoBack();
        });
    ui.lastLevelUIObject = &last;
}

void BuildSounds(platform::SceneBuilder& builder) {
    auto& table = builder.CreateObject("LinavoLevelSounds").AddComponent<gamesframework::AudioDataCollection>();
    for (const Sound& sound : kSounds) {
        // A clip that cannot be had is left out of the table, so the entries that are there have a
        // clip.
        if (std::shared_ptr<platform::AudioClip> clip = LinavoContent::Sound(sound.clip)) table.Sounds.emplace_back(sound.id, clip);
    }
    // Assigned without a test, so the music is null when there is no clip for it.
    table._bgm = LinavoContent::Sound("Linavo/Sounds/Music");
}

// Sets up the line prefab: Line gets the renderer and the collider of its own object, so the drawn
// and the touched shape belong together.
void BuildLine(platform::GameObject& root) {
    auto& renderer = root.AddComponent<platform::LineRenderer>();
    renderer.SetWidth(kLineWidth);
    renderer.SetColor(kLineColor);
    renderer.sortingOrder = static_cast<int>(Order::Line);
    auto& collider = root.AddComponent<platform::EdgeCollider2D>();
    collider.SetEnabled(false);  // until the line has two points
    auto& line = root.AddComponent<Line>();
    line.lineToRender = &renderer;
    line.collider = &collider;
}

}  // namespace

platform::Camera& BuildLinavoBackdrop(platform::SceneBuilder& builder) {
    // Ten units high around the origin, the sky where nothing is drawn.
    auto& camera = Thing(builder, "Main Camera", {0.0f, 0.0f}, 0.0f).AddComponent<platform::Camera>();
    camera.backgroundColor = kSky;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    // Half of the view's height: 5 above and 5 below the origin make the 10 units the levels are
    // laid out in.
    camera.orthographicSize = kHalfHeight;
    camera.orthographic = true;
    camera.GetGameObject().SetTag(platform::Camera::kMainCameraTag);
    // Thing put the camera at z = 0, the plane of the pictures, so it is moved back here to look
    // at them from a distance.
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});

    platform::GameObject& meadow = Thing(builder, "Meadow", {0.0f, -1.0f}, 0.0f);
    // The side is 4 * 5 = 20 units, twice the view's height.
    Picture(meadow, "Linavo/Background", 4.0f * kHalfHeight, Order::Backdrop);
    // The renderer was added by Picture just above, so GetComponent finds it. The tint's alpha of
    // 0.5 lets the sky colour show through.
    meadow.GetComponent<platform::SpriteRenderer>()->color = kMeadowTint;
    Picture(Thing(builder, "Sun", {8.3f, 3.7f}, 0.0f), "Linavo/Sun", 3.6f, Order::Backdrop);  // over the picture's own pale one
    return camera;
}

void BuildLevelScene(platform::SceneBuilder& builder, const LinavoLevel& level) {
    // Made anew for each build, so replaying a level starts with fresh variables. The components
    // copy the shared pointers and keep the objects alive after this local is gone; const protects
    // the pointers, not what they point to.
    const SharedAssets shared;
    platform::Camera& camera = BuildLinavoBackdrop(builder);
    camera.GetGameObject().AddComponent<GameplayCamera>().gameplayCamera = shared.camera;
    BuildSounds(builder);
    // Created under the name LineCreator declares as its default holder, so the constant is the
    // one place to change it.
    builder.CreateObject(LineCreator::kDefaultHolderName);
    BuildBoxes(builder, level);
    BuildTouchables(builder, level, shared);
    BuildCharacter(builder, level, shared);

    auto& creator = builder.CreateObject("LineCreator").AddComponent<LineCreator>();
    // The name under which RegisterLinavoLevelScenes registers BuildLine; a level scene needs that
    // registration before lines can be made.
    creator.linePrefab = kLinavoLinePrefab;
    creator.paused = shared.paused;
    creator.drewFirstLineEvent = shared.drewFirstLine;
    creator.cameraObject = shared.camera;

    platform::GameObject& canvas = builder.CreateObject("LinavoLevelCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    ShowText(PlaceChild(canvas, "LevelNumber", {{0.5f, 1.0f}, {0.0f, -90.0f}, {300.0f, 140.0f}}).GetGameObject(), 100, kLevelColor).text =
        level.displayName;
    auto& gameplay = builder.CreateObject("GameplayUI").AddComponent<GameplayUI>();
    gameplay.lineCreator = &creator;
    // Play and Replay share one corner position, and at 240 and 220 units they would overlap if
    // shown together; GameplayUI holds both.
    gameplay.playButton = &RoundButton(canvas, "PlayButton", {{1.0f, 0.0f}, {-170.0f, 170.0f}, {240.0f, 240.0f}}, "Linavo/Play");
    gameplay.replayButton = &RoundButton(canvas, "ReplayButton", {{1.0f, 0.0f}, {-170.0f, 170.0f}, {220.0f, 220.0f}}, "Linavo/Replay");
    BuildEndScreen(canvas, shared);
    BuildTutorial(canvas, shared);
}

void RegisterLinavoLevelScenes(platform::Engine& engine, std::shared_ptr<const LinavoLevelList> levels) {
    engine.Prefabs().Register(kLinavoLinePrefab, &BuildLine);
    for (const LinavoLevel& level : levels->levels) {
        // The lambda holds the list and a reference to one level inside it. The captured shared
        // pointer is what keeps that reference valid when the scene is built later, so it must
        // stay although the body does not use it.
        engine.Scenes().Register(level.sceneName, [levels, &level](platform::SceneBuilder& builder) { BuildLevelScene(builder, level); });
    }
}

}  // namespace games::linavo
