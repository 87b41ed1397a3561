/*
 * Builds the menu scene in code and registers it with the engine, followed by the gameplay scene.
 * Registration passes the address of the builder function, and the menu's objects are made when
 * that function runs. The builder lays down the backdrop, the sounds and the kangaroo, then a
 * canvas with title and play button, and creates the MainMenu component last because it needs the
 * finished button.
 */
#include "games/giftaroo/GiftarooScenes.h"

#include <memory>

#include "games/giftaroo/GiftarooContent.h"
#include "games/giftaroo/GiftarooGameplayScene.h"
#include "games/giftaroo/GiftarooWidgets.h"
#include "games/giftaroo/MainMenu.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::giftaroo {
namespace {

const platform::Color kTitleColor{0.95f, 0.35f, 0.15f, 1.0f};

void BuildMenu(platform::SceneBuilder& builder) {
    BuildGiftarooBackdrop(builder);

    auto& sounds = builder.CreateObject("GiftarooMenuSounds").AddComponent<gamesframework::AudioDataCollection>();
    sounds._bgm = GiftarooContent::Clip("Giftaroo/Sounds/Music");

    platform::GameObject& kangaroo = builder.CreateObject("MenuKangaroo");
    kangaroo.GetTransform().SetPosition({-3.5f, -1.4f, 0.0f});
    kangaroo.AddComponent<platform::SpriteRenderer>().sprite = GiftarooContent::SpriteOfSide("Giftaroo/Kangaroo", 5.0f);

    platform::GameObject& canvas = builder.CreateObject("GiftarooMenuCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);

    AddLabel(AnchoredChild(canvas, "Title", {0.5f, 1.0f}, {0.0f, -200.0f}, {1400.0f, 220.0f}), 160, kTitleColor).text = "Giftaroo";

    // Anchored to the canvas's middle, so the button keeps its offset from the centre whatever
    // size the canvas has.
    platform::RectTransform& play = AnchoredChild(canvas, "PlayButton", {0.5f, 0.5f}, {380.0f, -120.0f}, {360.0f, 360.0f});
    // The picture has to come before AddButton, which looks up the object's Graphic as its target.
    AddPicture(play, GiftarooContent::Sprite("Giftaroo/PlayButton"));
    auto& menu = builder.CreateObject("MainMenu").AddComponent<MainMenu>();
    menu.gameplayScene.sceneName = kGiftarooGameplayScene;
    // With an empty action AddButton adds no listener; an action given here would run besides the
    // one MainMenu adds.
    menu.playButton = &AddButton(play.GetGameObject(), {});  // the menu binds it when it starts
}

}  // namespace

void RegisterGiftarooScenes(platform::Engine& engine) {
    engine.Scenes().Register(kGiftarooMenuScene, &BuildMenu);
    RegisterGiftarooGameplayScene(engine);
}

}  // namespace games::giftaroo
