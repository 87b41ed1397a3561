/*
 * Builds the gameplay scene from the sizes and tables at the top: backdrop, sounds, ground,
 * spawner, character, interface and fade. BuildGameplay runs the steps in order, because later
 * ones need what earlier ones return: the camera goes to the character's movement, the
 * ScoreAndLoseCondition to the match and the game-over panel. Falling items are not placed in the
 * scene; RegisterGiftarooGameplayScene registers each kind as a prefab, and the spawner is given
 * their names.
 */
#include "games/giftaroo/GiftarooGameplayScene.h"

#include <array>
#include <memory>
#include <string>

#include "games/giftaroo/DropItem.h"
#include "games/giftaroo/FadeScreen.h"
#include "games/giftaroo/GameOverUI.h"
#include "games/giftaroo/GiftarooAnimations.h"
#include "games/giftaroo/GiftarooContent.h"
#include "games/giftaroo/GiftarooScenes.h"
#include "games/giftaroo/GiftarooWidgets.h"
#include "games/giftaroo/LivesIndicator.h"
#include "games/giftaroo/MatchInitializationBehaviour.h"
#include "games/giftaroo/MobileTouchMovement.h"
#include "games/giftaroo/ObjectSpawner.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "games/giftaroo/ScoreIndicator.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "gamesframework/visuals/EmptyGraphic.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::giftaroo {
namespace {

// --- world, in units of a camera 10 high

constexpr float kHalfHeight = 5.0f;
// The ground and the character are both placed from this height.
constexpr float kGroundTop = -4.0f;
// One unit above the camera's top edge, so an item 1.1 units in size is wholly out of view when it
// appears there.
constexpr float kSpawnHeight = 6.0f;
// Evenly 3.2 apart and inside the walls: an item in an outer column reaches to about 6.86, short
// of the wall at 8.6.
constexpr std::array<float, 5> kSpawnColumns{-6.4f, -3.2f, 0.0f, 3.2f, 6.4f};
constexpr float kWallX = 8.6f;
constexpr float kCharacterHeight = 2.4f;
constexpr float kCharacterSpeed = 7.0f;  // units per second
constexpr float kItemSide = 1.1f;
constexpr float kItemGravityScale = 0.25f;

// Items pass through the character's body: only its catcher sees them.
constexpr int kItemLayer = 8;
constexpr int kCharacterBodyLayer = 9;

const platform::Color kSky{0.70f, 0.87f, 0.97f, 1.0f};
// At 55% opacity the camera's sky colour shows through the picture.
const platform::Color kLandscapeTint{1.0f, 1.0f, 1.0f, 0.55f};
const platform::Color kGrass{0.42f, 0.75f, 0.25f, 1.0f};
const platform::Color kFadeColor{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kLabelColor{0.30f, 0.15f, 0.45f, 1.0f};
const platform::Color kCountDownColor{1.0f, 0.55f, 0.1f, 1.0f};
const platform::Color kPanelColor{1.0f, 0.97f, 0.88f, 0.92f};
const platform::Color kPanelTextColor{0.35f, 0.2f, 0.1f, 1.0f};

// Must stay equal to the number of hearts in MakeLivesController: its clips switch "Heart1" to
// "Heart3" only, and BuildIndicators makes one heart for each life.
constexpr int kStartingLives = 3;
constexpr float kFadeSeconds = 1.0f;

// Three stages, each faster; the last lasts for ever.
const std::array<ObjectSpawnerConfigEntry, 3> kStages{{{20.0f, 0.9f}, {25.0f, 1.2f}, {0.0f, 1.6f}}};

// One kind of falling item. The prefab name links its registration to the spawner's list, and the
// tag is what other components can tell it by. The weights below add up to 14: the presents have
// 10 of them, the heart 1 and the bomb 3.
struct ItemKind {
    const char* prefab;
    const char* picture;
    const char* tag;
    float weight;
};
// Presents most of the time, now and then a heart, and bombs to dodge.
constexpr std::array<ItemKind, 7> kItems{{
    {"GiftarooGift1", "Giftaroo/Gift1", "Fruits", 2.0f},
    {"GiftarooGift2", "Giftaroo/Gift2", "Fruits", 2.0f},
    {"GiftarooGift3", "Giftaroo/Gift3", "Fruits", 2.0f},
    {"GiftarooGift4", "Giftaroo/Gift4", "Fruits", 2.0f},
    {"GiftarooGift5", "Giftaroo/Gift5", "Fruits", 2.0f},
    {"GiftarooHeart", "Giftaroo/Heart", "PowerUp", 1.0f},
    {"GiftarooBomb", "Giftaroo/Bomb", "KillPlayer", 3.0f},
}};

struct Sound {
    const char* id;
    const char* clip;
};
// The order matters: BuildCharacter picks the ids by index, 0 for pickup, 1 for power-up, 2 for
// hit and 3 for game over.
constexpr std::array<Sound, 4> kSounds{{
    {"GiftarooPickup", "Giftaroo/Sounds/Pickup"},
    {"GiftarooPowerUp", "Giftaroo/Sounds/PowerUp"},
    {"GiftarooHit", "Giftaroo/Sounds/Hit"},
    {"GiftarooGameOver", "Giftaroo/Sounds/GameOver"},
}};

// A sprite of one colour, 4 pixels wide at 4 pixels per unit and so exactly 1 by 1 unit: the scale
// of the object showing it is its size in the world.
std::shared_ptr<platform::Sprite> PlainSprite(const char* name, platform::Color color) {
    auto texture = std::make_shared<platform::Texture2D>(name, 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, color);
    }
    return platform::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, 4.0f);
}

gamesframework::TBTag& Tag(platform::GameObject& object, const char* tag) {
    auto& tbTag = object.AddComponent<gamesframework::TBTag>();
    tbTag.tagTB = tag;
    return tbTag;
}

// Fills the root of one item prefab. It falls at a quarter of normal gravity without turning, and
// is drawn above the grass (order 1) and behind the character (order 3).
void BuildItem(platform::GameObject& root, const ItemKind& kind) {
    root.SetLayer(kItemLayer);
    auto& renderer = root.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = GiftarooContent::SpriteOfSide(kind.picture, kItemSide);
    renderer.sortingOrder = 2;
    auto& body = root.AddComponent<platform::Rigidbody2D>();
    body.SetGravityScale(kItemGravityScale);
    body.SetConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
    // 0.462 units, a little less than half the picture's side of 1.1, so the corners of the
    // picture do not touch anything.
    root.AddComponent<platform::CircleCollider2D>().radius = kItemSide * 0.42f;
    Tag(root, kind.tag);
    root.AddComponent<DropItem>();
}

void BuildGround(platform::SceneBuilder& builder) {
    platform::GameObject& ground = builder.CreateObject("Ground");
    // The ground is 2 high and placed by its centre, so the centre lies 1 below its top: it spans
    // -6 to -4, past the camera's lower edge at -5.
    ground.GetTransform().SetPosition({0.0f, kGroundTop - 1.0f, 0.0f});
    ground.GetTransform().SetLocalScale({2.0f * kWallX + 4.0f, 2.0f, 1.0f});
    auto& grass = ground.AddComponent<platform::SpriteRenderer>();
    grass.sprite = PlainSprite("GiftarooGrass", kGrass);
    grass.sortingOrder = 1;
    ground.AddComponent<platform::BoxCollider2D>();
    // DropItem looks for exactly this tag; without it, items would stay lying on the ground.
    Tag(ground, "Ground");

    for (float x : {-kWallX, kWallX}) {
        platform::GameObject& wall = builder.CreateObject("Wall");
        wall.GetTransform().SetPosition({x, 0.0f, 0.0f});
        // 20 units high around the middle, so the wall reaches from -10 to 10, beyond the view and
        // the spawn height. It has no picture and no tag.
        wall.AddComponent<platform::BoxCollider2D>().size = {0.2f, 4.0f * kHalfHeight};
    }
}

// Places a tagged, otherwise empty object above each column, then the spawner with its stages and
// the weight and prefab name of each item kind. Those names must be the ones
// RegisterGiftarooGameplayScene registers.
ObjectSpawner& BuildSpawner(platform::SceneBuilder& builder) {
    for (float x : kSpawnColumns) {
        platform::GameObject& location = builder.CreateObject("SpawnLocation");
        location.GetTransform().SetPosition({x, kSpawnHeight, 0.0f});
        Tag(location, "SpawnLocation");
    }
    platform::GameObject& object = builder.CreateObject("ObjectSpawner");
    Tag(object, "Generator");
    auto& spawner = object.AddComponent<ObjectSpawner>();
    spawner.configs.assign(kStages.begin(), kStages.end());
    for (const ItemKind& kind : kItems) spawner.spawnConfigs.push_back({kind.weight, kind.prefab});
    return spawner;
}

void BuildSounds(platform::SceneBuilder& builder) {
    auto& table = builder.CreateObject("GiftarooSounds").AddComponent<gamesframework::AudioDataCollection>();
    // A sound whose clip is missing still gets its entry, with a null clip.
    for (const Sound& sound : kSounds) table.Sounds.emplace_back(sound.id, GiftarooContent::Clip(sound.clip));
    table._bgm = GiftarooContent::Clip("Giftaroo/Sounds/Music");
}

// The physics body, the catcher and the ScoreAndLoseCondition sit on the root; the children are
// the solid "Body" and the animated "Kangaroo" with its picture in "Pose". Movement acts on the
// root's body while the clips move only "Pose", so a hop never shifts the colliders.
ScoreAndLoseCondition& BuildCharacter(platform::SceneBuilder& builder, platform::Camera& camera,
                                      const std::shared_ptr<gamesframework::BoolVariable>& isPaused) {
    platform::GameObject& character = builder.CreateObject("Character");
    character.GetTransform().SetPosition({0.0f, kGroundTop + kCharacterHeight / 2.0f, 0.0f});
    auto& body = character.AddComponent<platform::Rigidbody2D>();
    // The character does not stand on the ground: its solid box ends at -3.1, above the ground's
    // top at -4. No gravity and a frozen Y keep it at its height of -2.8.
    body.SetGravityScale(0.0f);
    body.SetConstraints(platform::RigidbodyConstraints2D::FreezeRotation | platform::RigidbodyConstraints2D::FreezePositionY);
    auto& catcher = character.AddComponent<platform::BoxCollider2D>();
    // A trigger notices items without pushing them or being pushed. With the offset it spans -0.7
    // to 1.3 across from the character's centre, and -3.2 to -1.8 in height.
    catcher.isTrigger = true;
    catcher.size = {2.0f, 1.4f};
    catcher.offset = {0.3f, 0.3f};

    // Keeps the character between the walls.
    platform::GameObject& solid = character.AddChild("Body");
    // Puts only this child on the layer that ignores items; the catcher on the root keeps its own
    // layer and still meets them. Half of the 1.6 width stops the centre at 7.7, against the
    // wall's inner face at 8.5.
    solid.SetLayer(kCharacterBodyLayer);
    solid.AddComponent<platform::BoxCollider2D>().size = {1.6f, 0.6f};

    platform::GameObject& kangaroo = character.AddChild("Kangaroo");
    kangaroo.AddComponent<platform::Animator>().SetController(MakeCharacterController());
    auto& movement = kangaroo.AddComponent<MobileTouchMovement>();
    movement.moveSpeed = kCharacterSpeed;
    movement.character = &body;
    movement.mainCamera = &camera;
    movement.isPaused = isPaused;
    // The clips move this child by name and overwrite its local height, lean and vertical scale,
    // so values set here for those would not last.
    platform::GameObject& pose = kangaroo.AddChild("Pose");
    auto& picture = pose.AddComponent<platform::SpriteRenderer>();
    picture.sprite = GiftarooContent::SpriteOfSide("Giftaroo/Kangaroo", kCharacterHeight * 1.6f);
    picture.sortingOrder = 3;

    auto& condition = character.AddComponent<ScoreAndLoseCondition>();
    condition.startingLives = kStartingLives;
    condition.maxLives = kStartingLives;
    condition.fruitPickupSoundId = kSounds[0].id;
    condition.powerUpPickupSoundId = kSounds[1].id;
    condition.killPlayerSoundId = kSounds[2].id;
    condition.endGameSoundId = kSounds[3].id;
    condition.isPaused = isPaused;
    return condition;
}

void BuildIndicators(platform::GameObject& canvas) {
    platform::RectTransform& lives = AnchoredChild(canvas, "LivesIndicator", {0.5f, 1.0f}, {0.0f, -90.0f}, {420.0f, 130.0f});
    for (int heart = 1; heart <= kStartingLives; ++heart) {
        // Centres three hearts: 1, 2 and 3 land at -135, 0 and 135, which leaves 15 between
        // pictures 120 wide. The offset of 2 is the middle heart, so another count needs another
        // offset.
        const float x = (static_cast<float>(heart) - 2.0f) * 135.0f;
        AddPicture(AnchoredChild(lives.GetGameObject(), "Heart" + std::to_string(heart), {0.5f, 0.5f}, {x, 0.0f}, {120.0f, 120.0f}),
                   GiftarooContent::Sprite("Giftaroo/Heart"))
            .raycastTarget = false;
    }
    // The animator goes on the parent of the hearts, because the stage clips look for them as its
    // children.
    lives.GetGameObject().AddComponent<platform::Animator>().SetController(MakeLivesController());
    lives.GetGameObject().AddComponent<LivesIndicator>();

    platform::RectTransform& scoreRect = AnchoredChild(canvas, "ScoreIndicator", {1.0f, 1.0f}, {-260.0f, -90.0f}, {400.0f, 150.0f});
    AddPicture(AnchoredChild(scoreRect.GetGameObject(), "ScoreGift", {0.0f, 0.5f}, {60.0f, 0.0f}, {110.0f, 110.0f}),
               GiftarooContent::Sprite("Giftaroo/Gift2"))
        .raycastTarget = false;
    auto& score = scoreRect.GetGameObject().AddComponent<ScoreIndicator>();
    platform::RectTransform& number = AnchoredChild(scoreRect.GetGameObject(), "ScoreText", {0.5f, 0.5f}, {60.0f, 0.0f}, {260.0f, 150.0f});
    score.textField = &AddLabel(number, 110, kLabelColor);
}

platform::Text& BuildCountDown(platform::GameObject& canvas) {
    return AddLabel(AnchoredChild(canvas, "CountDown", {0.5f, 0.5f}, {0.0f, 80.0f}, {600.0f, 420.0f}), 360, kCountDownColor);
}

// A full-screen button over the game that reports the first tap to the match. Its two pictures are
// not raycast targets, so a tap on them reaches the button as well.
platform::GameObject& BuildTutorial(platform::GameObject& canvas, MatchInitializationBehaviour& match) {
    platform::RectTransform& tutorial = StretchedChild(canvas, "Tutorial");
    tutorial.GetGameObject().AddComponent<gamesframework::EmptyGraphic>();  // the whole screen takes the tap
    // The callback holds a Ref and tests it at the tap, so without a behaviour behind it the tap
    // does nothing.
    AddButton(tutorial.GetGameObject(), [target = platform::Ref<MatchInitializationBehaviour>(&match)] {
        if (MatchInitializationBehaviour* behaviour = target.Get()) behaviour->SetTutorialPassedFlag();
    });
    AddPicture(AnchoredChild(tutorial.GetGameObject(), "TutorialGift", {0.5f, 0.5f}, {-120.0f, 160.0f}, {260.0f, 260.0f}),
               GiftarooContent::Sprite("Giftaroo/Gift1"))
        .raycastTarget = false;
    AddPicture(AnchoredChild(tutorial.GetGameObject(), "TutorialFinger", {0.5f, 0.5f}, {120.0f, -120.0f}, {300.0f, 300.0f}),
               GiftarooContent::Sprite("Giftaroo/Finger"))
        .raycastTarget = false;
    return tutorial.GetGameObject();
}

platform::GameObject& BuildGameOverPanel(platform::GameObject& canvas, ScoreAndLoseCondition& condition) {
    platform::RectTransform& panel = AnchoredChild(canvas, "GameOverScreen", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 700.0f});
    panel.GetGameObject().AddComponent<platform::Image>().color = kPanelColor;
    AddPicture(AnchoredChild(panel.GetGameObject(), "GameOverGift", {0.5f, 1.0f}, {-130.0f, -170.0f}, {200.0f, 200.0f}),
               GiftarooContent::Sprite("Giftaroo/Gift3"))
        .raycastTarget = false;
    // Sits on the panel itself, so activating the panel is what runs its OnEnable and fills in the
    // score.
    auto& ui = panel.GetGameObject().AddComponent<GameOverUI>();
    ui.scoreLabel = &AddLabel(AnchoredChild(panel.GetGameObject(), "ScoreLabel", {0.5f, 1.0f}, {110.0f, -170.0f}, {300.0f, 220.0f}), 160,
                              kPanelTextColor);

    // Both buttons copy this Ref and test it when pressed, instead of keeping a plain reference to
    // the component.
    const platform::Ref<ScoreAndLoseCondition> target(&condition);
    platform::RectTransform& replay =
        AnchoredChild(panel.GetGameObject(), "ReplayButton", {0.5f, 0.0f}, {-180.0f, 190.0f}, {240.0f, 240.0f});
    AddPicture(replay, GiftarooContent::Sprite("Giftaroo/ReplayButton"));
    AddButton(replay.GetGameObject(), [target] {
        if (ScoreAndLoseCondition* game = target.Get()) game->RestartGame();
    });
    platform::RectTransform& menu = AnchoredChild(panel.GetGameObject(), "MenuButton", {0.5f, 0.0f}, {180.0f, 190.0f}, {240.0f, 240.0f});
    AddPicture(menu, GiftarooContent::Sprite("Giftaroo/MenuButton"));
    AddButton(menu.GetGameObject(), [target] {
        if (ScoreAndLoseCondition* game = target.Get()) game->GoToMenu();
    });
    // Shown only at game over: showing it hides the back button.
    panel.GetGameObject().SetActive(false);
    return panel.GetGameObject();
}

void BuildFade(platform::SceneBuilder& builder) {
    auto& fade = builder.CreateObject("FadeScreen").AddComponent<FadeScreen>();
    // Only the texture is kept; FadeScreen stretches it over the screen itself, so the size of the
    // sprite does not matter.
    fade.imageFade = PlainSprite("GiftarooFade", kFadeColor)->Texture();
    fade.timerFade = kFadeSeconds;
}

// The match object has to exist before the tutorial, whose button calls it, and the character
// before the panel, whose buttons restart the game or go to the menu. The remaining links are then
// set from the objects each step returns.
void BuildGameplay(platform::SceneBuilder& builder) {
    platform::Physics2D::IgnoreLayerCollision(kItemLayer, kCharacterBodyLayer);
    platform::Camera& camera = BuildGiftarooBackdrop(builder);
    BuildSounds(builder);
    BuildGround(builder);
    BuildSpawner(builder);
    // One variable for both the movement and the ScoreAndLoseCondition, so a pause set through
    // either is seen by the other.
    auto isPaused = std::make_shared<gamesframework::BoolVariable>("GiftarooIsPaused");
    ScoreAndLoseCondition& condition = BuildCharacter(builder, camera, isPaused);

    platform::GameObject& canvas = builder.CreateObject("GiftarooCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    BuildIndicators(canvas);
    auto& match = builder.CreateObject("MatchInitialization").AddComponent<MatchInitializationBehaviour>();
    match.countDown = &BuildCountDown(canvas);
    match.scoreAndLose = &condition;
    match.tutorialGameObject = &BuildTutorial(canvas, match);
    condition.gameOverScreen = &BuildGameOverPanel(canvas, condition);
    BuildFade(builder);
}

}  // namespace

// Makes the main camera and the landscape behind the scene, and returns the camera for code that
// needs it, such as the character's movement.
platform::Camera& BuildGiftarooBackdrop(platform::SceneBuilder& builder) {
    platform::GameObject& object = builder.CreateObject("Main Camera");
    object.SetTag(platform::Camera::kMainCameraTag);
    object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.orthographic = true;
    // Half the visible height, so the view is 10 units high on every screen and only its width
    // changes.
    camera.orthographicSize = kHalfHeight;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = kSky;

    // Wide enough for any phone: the sides beyond the picture show the sky.
    platform::GameObject& landscape = builder.CreateObject("Landscape");
    landscape.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    auto& picture = landscape.AddComponent<platform::SpriteRenderer>();
    // The larger side is 18 units. For a wide picture on a 20:9 screen, which shows about 22.2
    // units, some 2.1 units of sky remain at each side.
    picture.sprite = GiftarooContent::SpriteOfSide("Giftaroo/Background", 3.6f * kHalfHeight);
    picture.color = kLandscapeTint;  // soft, so the falling items stand out
    return camera;
}

// Registers the scene's builder and one prefab builder for each item kind; the objects themselves
// are made when those functions run.
void RegisterGiftarooGameplayScene(platform::Engine& engine) {
    engine.Scenes().Register(kGiftarooGameplayScene, &BuildGameplay);
    for (const ItemKind& kind : kItems) {
        // The reference outlives this loop because it refers to an element of kItems, which lasts
        // as long as the program. Looping over copies would leave it dangling.
        engine.Prefabs().Register(kind.prefab, [&kind](platform::GameObject& root) { BuildItem(root, kind); });
    }
}

}  // namespace games::giftaroo
