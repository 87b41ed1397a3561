/*
 * Builds the memory table and its cards in code. Registration creates one shared look and gives it
 * to two recipes: the scene recipe loads it and then makes the camera, sounds, victory effect,
 * level buttons and controllers, while the prefab recipe assembles a card from the same sprites,
 * material and clips. The scene recipe makes no cards itself; it gives the table controller the
 * card prefab's name. Helpers that build a part return the component the later steps must be wired
 * to, so the table controller comes last.
 */
#include "games/memory/MemoryTableScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "games/memory/MemoryCamera.h"
#include "games/memory/MemoryCard.h"
#include "games/memory/MemoryCardAnimator.h"
#include "games/memory/MemoryContent.h"
#include "games/memory/MemoryGameController.h"
#include "games/memory/MemoryGameLevelButton.h"
#include "games/memory/MemoryGameLevelController.h"
#include "games/memory/ScreenUtils.h"
#include "games/memory/VictoryAnimationManager.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/math/Rotation.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace games::memory {
namespace {

// --- look

const platform::Color kTableColor{0.36f, 0.72f, 0.80f, 1.0f};
const platform::Color kPlainBackColor{0.25f, 0.45f, 0.85f, 1.0f};  // when there is no back picture
constexpr int kCanvasSortingOrder = 0;                             // under the shell's back button
constexpr float kLevelButtonSize = 130.0f;                         // canvas units at 1080 high
// The x is used with both signs: minus sits at -110 and plus at 110, which leaves 90 units between
// two buttons 130 wide.
const glm::vec2 kLevelButtonPosition{110.0f, -85.0f};              // from the top centre; the back button is top left
constexpr float kLevelButtonFadeTime = 0.25f;

constexpr float kEnterTime = 0.5f;
constexpr float kPickUpTime = 0.4f;
constexpr float kFlipTime = 0.3f;
constexpr float kMismatchTime = 0.45f;

// Each id is both the key in the sound table and the last part of the clip's address, so "Flip"
// loads "Memory/Sounds/Flip". Renaming one changes both.
constexpr std::array<const char*, 7> kSoundIds{"Flip", "Wrong", "Right", "Victory", "Handing", "Withdraw", "MemoryIntro"};

// The sprites and the tap collider both take their size from here, so the area that reacts matches
// the card that is drawn.
constexpr float CardSide() { return MemoryCard::kDefaultSide * ScreenUtils::MINIGAME_SCALE; }

// A white card with rounded corners, drawn as the card's face (and, tinted, as its back when there
// is no back picture).
std::shared_ptr<platform::Texture2D> RoundedCardTexture() {
    constexpr int size = 64;
    constexpr float radius = 8.0f;
    auto texture = std::make_shared<platform::Texture2D>("MemoryCardFace", size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rectangle shrunk by the radius, measured at the pixel's centre.
            const float dx = std::max(std::abs(static_cast<float>(x) + 0.5f - size / 2.0f) - (size / 2.0f - radius), 0.0f);
            const float dy = std::max(std::abs(static_cast<float>(y) + 0.5f - size / 2.0f) - (size / 2.0f - radius), 0.0f);
            // The half pixel softens the edge. Pixel (0, 0) is 7.5 out on both axes, a distance of
            // 10.6, and gets alpha 0; pixel (2, 2) is 5.5 out on both, a distance of 7.78, and
            // gets 0.72; pixel (0, 32) is 7.5 out on one axis only and stays at 1.
            const float alpha = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
        }
    }
    return texture;
}

// A sprite of the whole texture whose larger side is `side` world units.
std::shared_ptr<platform::Sprite> SpriteOfSide(std::shared_ptr<platform::Texture2D> texture, float side) {
    // Read before the texture is moved away below. Dividing by the side gives pixels per world
    // unit: 64 pixels over 3.625 units is about 17.66. A picture that is not square keeps its
    // proportions, with the shorter side smaller than asked.
    const auto largest = static_cast<float>(std::max(texture->Width(), texture->Height()));
    return platform::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, largest / side);
}

// What every card of an engine shares: the faces and the material. The table recipe reloads the back
// picture for each visit; a card made before any visit loads it itself.
struct CardLook {
    std::shared_ptr<platform::Sprite> face;
    std::shared_ptr<platform::Sprite> back;  // null: the face tinted plain
    std::shared_ptr<platform::Material> material;
    std::shared_ptr<platform::AnimationClip> flipUp, flipDown, mismatch;
    // Set by the first load and never cleared, so later cards reuse the current look instead of
    // loading the back picture again.
    bool loaded = false;

    void Load() {
        // The face stands for the whole group: the material and the clips are made along with it,
        // once, and kept through later loads.
        if (!face) {
            face = SpriteOfSide(RoundedCardTexture(), CardSide());
            material = std::make_shared<platform::Material>("Sprites/FrontFace");
            MakeClips();
        }
        std::shared_ptr<platform::Texture2D> backTexture = MemoryContent::Texture("Memory/CardBack");
        // A failed reload also drops the back of an earlier visit, so cards made afterwards use
        // the tinted face.
        back = backTexture ? SpriteOfSide(std::move(backTexture), CardSide()) : nullptr;
        loaded = true;
    }

    // The clips turn the TextureHolder; all three axes are written so the turn is read back exactly.
    void MakeClips() {
        using platform::AnimatedProperty;
        using platform::AnimationCurve;
        constexpr const char* holder = "TextureHolder";
        // Builds a flip about y between two absolute angles. The clip does not start from the
        // holder's current angle, so playing one from the wrong side makes the card jump to the
        // clip's first angle.
        auto turn = [&](const char* name, float from, float to) {
            auto clip = std::make_shared<platform::AnimationClip>(name, kFlipTime);
            clip->SetCurve(holder, AnimatedProperty::LocalEulerAnglesX, AnimationCurve::Constant(0.0f, kFlipTime, 0.0f));
            clip->SetCurve(holder, AnimatedProperty::LocalEulerAnglesY, AnimationCurve::EaseInOut(0.0f, from, kFlipTime, to));
            clip->SetCurve(holder, AnimatedProperty::LocalEulerAnglesZ, AnimationCurve::Constant(0.0f, kFlipTime, 0.0f));
            return clip;
        };
        // Each flip starts at the angle where the other one ends, so they can alternate without a
        // jump.
        flipUp = turn(MemoryCardAnimator::kFlipUpClip, 0.0f, 180.0f);
        flipDown = turn(MemoryCardAnimator::kFlipDownClip, 180.0f, 0.0f);

        // A shake about z while the face shows.
        mismatch = std::make_shared<platform::AnimationClip>(MemoryCardAnimator::kMismatchClip, kMismatchTime);
        mismatch->SetCurve(holder, AnimatedProperty::LocalEulerAnglesX, AnimationCurve::Constant(0.0f, kMismatchTime, 0.0f));
        // Held at 180, the angle where the upward flip ends; at 0 the shake would show the back.
        mismatch->SetCurve(holder, AnimatedProperty::LocalEulerAnglesY, AnimationCurve::Constant(0.0f, kMismatchTime, 180.0f));
        // The swings shrink from 10 to 7 to 3 degrees and the last key returns to 0, so the card
        // is left straight.
        mismatch->SetCurve(
            holder, AnimatedProperty::LocalEulerAnglesZ,
            AnimationCurve(
                {{0.0f, 0.0f}, {0.075f, 10.0f}, {0.15f, -10.0f}, {0.225f, 7.0f}, {0.3f, -7.0f}, {0.375f, 3.0f}, {kMismatchTime, 0.0f}}));
    }
};

// Adds a renderer that uses the look's one material. The sprite is left unset for the caller.
platform::SpriteRenderer& AddCardRenderer(platform::GameObject& object, const CardLook& look, int sortingOrder) {
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer.SetSharedMaterial(look.material);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

void BuildCard(platform::GameObject& root, CardLook& look) {
    // Covers a card made before any table was built; after a table load this does nothing.
    if (!look.loaded) look.Load();
    auto& card = root.AddComponent<MemoryCard>();

    auto& animator = root.AddComponent<MemoryCardAnimator>();
    animator._enterInGameTime = kEnterTime;
    animator._enterInGameCurve = platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});  // ease out
    animator._pickUpTime = kPickUpTime;
    animator._pickUpCurve = platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});  // ease in

    auto& animation = root.AddComponent<platform::Animation>();
    // Keeps a new card still and face down until a clip is played by name.
    animation.playAutomatically = false;
    animation.AddClip(look.flipUp, MemoryCardAnimator::kFlipUpClip);
    animation.AddClip(look.flipDown, MemoryCardAnimator::kFlipDownClip);
    animation.AddClip(look.mismatch, MemoryCardAnimator::kMismatchClip);

    const float side = CardSide();
    // The collider sits on the root while the clips turn only the holder, so the tap area keeps
    // its full width in the middle of a flip.
    root.AddComponent<platform::BoxCollider2D>().size = {side, side};

    // The back faces the camera; the face and the picture are turned away until the holder turns.
    platform::GameObject& holder = root.AddChild("TextureHolder");
    platform::SpriteRenderer& back = AddCardRenderer(holder, look, 0);
    // Without a back picture the white face is used and tinted, since an untinted back would look
    // the same as an empty front.
    back.sprite = look.back ? look.back : look.face;
    if (!look.back) back.color = kPlainBackColor;

    platform::GameObject& face = holder.AddChild("Face");
    // This half turn adds to the holder's: with the holder at 0 the face points away, and with the
    // holder at 180 the two make 360 and it points at the camera.
    face.GetTransform().SetLocalRotation(platform::Euler(0.0f, 180.0f, 0.0f));
    AddCardRenderer(face, look, 0).sprite = look.face;

    platform::GameObject& front = holder.AddChild("Front");
    front.GetTransform().SetLocalRotation(platform::Euler(0.0f, 180.0f, 0.0f));
    card._textureHolder = &holder;
    // Order 1 draws the picture over the white face, which lies in the same plane at order 0. The
    // renderer is handed to the card without a sprite.
    card._frontTexture = &AddCardRenderer(front, look, 1);
}

// --- table

// Plays the intro sound when the table starts.
class MemoryIntroSound : public platform::Component {
public:
    void Construct(gamesframework::AudioManager& audioManager) { audioManager_ = &audioManager; }
    void Start() override {
        // With no manager injected, or one that is gone by now, the table starts without the
        // intro.
        if (auto* manager = audioManager_.Get()) manager->Play(MemoryGameController::_memoryIntroSound, false, 1.0f);
    }

private:
    platform::Ref<gamesframework::AudioManager> audioManager_;
};

void BuildCamera(platform::SceneBuilder& builder) {
    MakeMemoryCamera(builder, kTableColor).GetGameObject().AddComponent<platform::Physics2DRaycaster>();
}

void BuildSounds(platform::SceneBuilder& builder) {
    platform::GameObject& object = builder.CreateObject("MemorySounds");
    auto& table = object.AddComponent<gamesframework::AudioDataCollection>();
    for (const char* id : kSoundIds) table.Sounds.emplace_back(id, MemoryContent::Clip(std::string("Memory/Sounds/") + id));
    object.AddComponent<MemoryIntroSound>();
}

// A fountain of stars from the bottom of the table that rises and falls for a few seconds.
VictoryAnimationManager& BuildVictory(platform::SceneBuilder& builder) {
    platform::GameObject& object = builder.CreateObject("VictoryAnimation");
    auto& manager = object.AddComponent<VictoryAnimationManager>();
    platform::GameObject& fountain = object.AddChild("VictoryParticles");
    // The camera shows 9.6 units of height around the origin, so the visible bottom is at -4.8 and
    // the stars start 0.4 below it. The z of -1 puts them between the cards and the camera at -10.
    fountain.GetTransform().SetLocalPosition({0.0f, -5.2f, -1.0f});
    auto& particles = fountain.AddComponent<platform::ParticleSystem>();
    particles.duration = 4.0f;
    particles.loop = false;
    // The effect waits for an explicit play call instead of starting with the scene.
    particles.playOnAwake = false;
    particles.startLifetime = {2.0f, 2.6f};
    particles.startSpeed = {9.0f, 12.5f};
    particles.startSize = {0.35f, 0.7f};
    particles.startRotation = {0.0f, 360.0f};
    particles.startColor = {1.0f, 0.87f, 0.25f, 1.0f};
    particles.endColor = {1.0f, 0.5f, 0.15f, 0.0f};
    particles.gravityModifier = 0.6f;
    particles.maxParticles = 400;
    particles.simulationSpace = platform::ParticleSystem::SimulationSpace::World;
    particles.rateOverTime = 25.0f;
    // The bursts add 100 stars to the 100 that come from 25 a second over 4 seconds. That makes
    // about 200 in all, well under the cap of 400. The last ones, born at 4 seconds, are gone by
    // about 6.6.
    particles.bursts = {{0.0f, 40}, {0.6f, 30}, {1.2f, 30}};
    particles.shapeRadius = 0.6f;
    particles.shapeAngle = 30.0f;
    particles.sortingOrder = 10;
    // Without the star picture no material is set here, but the effect is still wired up and can
    // be played.
    if (std::shared_ptr<platform::Texture2D> star = MemoryContent::Texture("Memory/Star")) {
        auto material = std::make_shared<platform::Material>("Sprites/Default");
        material->SetMainTexture(std::move(star));
        particles.SetSharedMaterial(std::move(material));
    }
    manager._particleSystem = &particles;
    manager._victoryAnimationInstance = &fountain;
    return manager;
}

MemoryGameLevelButton& BuildLevelButton(platform::GameObject& canvas, const char* name, const char* picture, float x) {
    platform::GameObject& object = canvas.AddChild(name);
    platform::RectTransform& rect = object.AddRectTransform();
    // Both anchors are the same point, the top centre, so the size delta below is the button's
    // real size and does not stretch with the canvas.
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetAnchoredPosition({x, kLevelButtonPosition.y});
    rect.SetSizeDelta({kLevelButtonSize, kLevelButtonSize});
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = MemoryContent::Sprite(picture);
    image.preserveAspect = true;
    auto& button = object.AddComponent<platform::Button>();
    button.targetGraphic = &image;
    auto& levelButton = object.AddComponent<MemoryGameLevelButton>();
    levelButton.button = &button;
    levelButton.image = &image;
    levelButton._applyAlphaTime = kLevelButtonFadeTime;
    levelButton._applyAlphaCurve = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The listener holds a Ref instead of a plain pointer, so a click that arrives after the level
    // button is destroyed does nothing.
    button.OnClick().AddListener([target = platform::Ref<MemoryGameLevelButton>(&levelButton)] {
        if (target) target->OnClick();
    });
    return levelButton;
}

MemoryGameLevelController& BuildLevelControls(platform::SceneBuilder& builder) {
    platform::GameObject& canvas = builder.CreateObject("LevelCanvas");
    gamesframework::MakeShellCanvas(canvas, kCanvasSortingOrder);
    MemoryGameLevelButton& minus = BuildLevelButton(canvas, "MinusButton", "Memory/Minus", -kLevelButtonPosition.x);
    MemoryGameLevelButton& plus = BuildLevelButton(canvas, "PlusButton", "Memory/Plus", kLevelButtonPosition.x);
    auto& level = builder.CreateObject("LevelController").AddComponent<MemoryGameLevelController>();
    level._decLevelButton = &minus;
    level._incLevelButton = &plus;
    return level;
}

void BuildTable(platform::SceneBuilder& builder, CardLook& look) {
    // Loaded before anything else, so that cards made for this visit get the fresh back picture.
    look.Load();
    BuildCamera(builder);
    BuildSounds(builder);
    VictoryAnimationManager& victory = BuildVictory(builder);
    MemoryGameLevelController& level = BuildLevelControls(builder);
    auto& controller = builder.CreateObject("MemoryGameController").AddComponent<MemoryGameController>();
    controller._prefabCard = kMemoryCardPrefab;
    controller._levelController = &level;
    controller._victoryAnimation = &victory;
}

}  // namespace

void RegisterMemoryTableScene(platform::Engine& engine) {
    // Both recipes hold this pointer, so the look lives as long as either registration. Each call
    // makes its own, so engines do not share sprites or clips.
    auto look = std::make_shared<CardLook>();
    engine.Prefabs().Register(kMemoryCardPrefab, [look](platform::GameObject& root) { BuildCard(root, *look); });
    engine.Scenes().Register(kMemoryTableScene, [look](platform::SceneBuilder& builder) { BuildTable(builder, *look); });
}

}  // namespace games::memory
