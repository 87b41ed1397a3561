/*
 * Checks that beginning a stroke with the wand plays its sound and draws a new random colour,
 * while other tools stay silent. The fixture wires the audio manager, the settings, the controller
 * and the tools, activates them, and then passes the starting effects and the random colours to
 * Init. No canvas is involved: BeginStrokePlaysWandSound calls the static hook in its place, and
 * the tests read the outcome from the line settings, the audio manager and the sparkles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColoringBookTool.h"
#include "games/coloringbook/ToolBrushes.h"
#include "games/coloringbook/ToolsController.h"
#include "games/coloringbook/canvas/LineSettings.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/ParticleSystem.h"
#include "support/EngineTest.h"

namespace games::coloringbook {
namespace {

using platform::Color;

// The five tools under a tools controller, the wand with sparkles, and an audio manager whose table
// holds the wand's sound.
class WandTest : public platform::testing::EngineTest {
protected:
    WandTest() {
        audio_ = &platform::GameObject::Create("Audio").AddComponent<gamesframework::AudioManager>();
        platform::GameObject& soundsObject = platform::GameObject::Create("Sounds");
        // The table is filled and given its manager before it is activated, so it never starts
        // empty.
        soundsObject.SetActive(false);
        auto& sounds = soundsObject.AddComponent<gamesframework::AudioDataCollection>();
        // 50 samples at 1000 per second make a clip of 0.05 seconds.
        sounds.Sounds.emplace_back(ToolsController::kWandSound, platform::AudioClip::Create("wand", 50, 1, 1000));
        sounds.Construct(*audio_);
        soundsObject.SetActive(true);
        audio_->_sharedAudioDataCollection = &sounds;

        platform::GameObject& object = platform::GameObject::Create("Tools");
        object.SetActive(false);
        auto& helper = object.AddComponent<ColorHelper>();
        settings_ = &object.AddComponent<LineSettings>();
        controller_ = &object.AddComponent<ToolsController>();
        controller_->Construct(*audio_, logger_);
        controller_->_lineConfig = settings_;
        // The order has to follow the values of ToolID, because Press uses the id as an index into
        // tools_. The wand comes first, at index 0.
        for (ToolID id : {ToolID::Wand, ToolID::Brush, ToolID::Pen, ToolID::Pencil, ToolID::Eraser}) {
            platform::GameObject& toolObject = object.AddChild(ToolName(id));
            auto& tool = toolObject.AddComponent<ColoringBookTool>();
            tool.Construct(*audio_, logger_);
            const ToolBrushes brushes = ToolBrushes::Of(id);
            tool._id = id;
            tool._colorBrush = brushes.colorBrush;
            tool._patternBrush = brushes.patternBrush;
            tool._colorHelper = &helper;
            if (id == ToolID::Wand) {
                sparkles_ = &toolObject.AddChild("Sparkles").AddComponent<platform::ParticleSystem>();
                // Without this the sparkles would start with the object, and the test could not
                // tell that choosing the wand starts them.
                sparkles_->playOnAwake = false;
                tool._particles = sparkles_;
            }
            controller_->_tools.emplace_back(&tool);
            tools_.push_back(&tool);
        }
        object.SetActive(true);
        // The wand's place in the list is null, as it has no colour of its own. The others get
        // 0x10, 0x20 and 0x30, which are the 16, 32 and 48 that the test expects over 255.
        controller_->Init({nullptr, helper.ParseToolEffectProperty("#102030"), helper.ParseToolEffectProperty("#102030"),
                           helper.ParseToolEffectProperty("#102030")},
                          {"#FF0000", "#00FF00", "#0000FF"});
        Step();
    }
    // The hook is static, so it is cleared here to keep it from outliving the controller behind
    // it.
    ~WandTest() override { PaintingCanvas::BeginLineHook = nullptr; }

    // What the canvas does as a stroke begins; whether the wand's sound started with it.
    bool BeginStrokePlaysWandSound() {
        // Sounds are stopped and a frame is run first, so a wand sound found afterwards was
        // started by this call of the hook.
        audio_->StopAllSounds(false);
        Step();
        EXPECT_TRUE(PaintingCanvas::BeginLineHook);
        // A failed EXPECT does not leave the function, so the hook is tested again before the
        // call, which would throw if it were empty.
        if (PaintingCanvas::BeginLineHook) PaintingCanvas::BeginLineHook();
        return audio_->SoundPlaying(ToolsController::kWandSound);
    }
    // Clicks the tool and runs 60 frames, so the change of tool has taken effect before anything
    // is checked.
    void Press(ToolID id) {
        tools_[static_cast<size_t>(id)]->OnClick();
        Step(60);
    }

    logger::TbLogger logger_;
    gamesframework::AudioManager* audio_ = nullptr;
    LineSettings* settings_ = nullptr;
    ToolsController* controller_ = nullptr;
    std::vector<ColoringBookTool*> tools_;
    platform::ParticleSystem* sparkles_ = nullptr;
};

TEST_F(WandTest, EveryWandStrokePlaysItsSoundWithAFreshRandomColourAndOtherToolsPlayNothing) {
    ASSERT_NE(controller_->CurrentTool(), ToolID::Wand);
    EXPECT_FALSE(BeginStrokePlaysWandSound());
    EXPECT_EQ(settings_->Color, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
    EXPECT_FALSE(sparkles_->IsEmitting());

    Press(ToolID::Wand);
    EXPECT_TRUE(sparkles_->IsEmitting());
    // Before its first stroke the wand holds what the empty entry gives.
    EXPECT_EQ(settings_->Color, (Color{1, 1, 1, 1}));
    // The draw cannot be predicted and may repeat, so each colour only has to be one of the three.
    // White is not among them, so the first stroke must have replaced it.
    const std::vector<Color> randomColours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int stroke = 0; stroke < 4; ++stroke) {
        EXPECT_TRUE(BeginStrokePlaysWandSound()) << "stroke " << stroke;
        EXPECT_NE(std::find(randomColours.begin(), randomColours.end(), settings_->Color), randomColours.end()) << "stroke " << stroke;
        EXPECT_EQ(settings_->Brush, tools_[0]->_colorBrush);
    }

    Press(ToolID::Pen);
    EXPECT_FALSE(sparkles_->IsEmitting());
    EXPECT_FALSE(BeginStrokePlaysWandSound());
}

}  // namespace
}  // namespace games::coloringbook
