/*
 * Checks what a tool writes into the line settings that a stroke is drawn with. ColorPicked hands
 * a tool its own effect, then ConfigureLineConfig sets the brush, colour and texture from that
 * effect or, for the wand, from the text passed in. The tools of a test write to the same settings
 * object, so what one tool leaves behind is what the next one starts from.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColoringBookTool.h"
#include "games/coloringbook/ToolBrushes.h"
#include "games/coloringbook/canvas/LineSettings.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace games::coloringbook {
namespace {

using platform::Color;

class ToolSettingsTest : public platform::testing::EngineTest {
protected:
    ToolSettingsTest() {
        platform::GameObject& object = platform::GameObject::Create("tools");
        helper_ = &object.AddComponent<ColorHelper>();
        auto stars = platform::Sprite::Create(std::make_shared<platform::Texture2D>("stars", 2, 2));
        stars->SetName("Stars");
        helper_->patternsSprite = {stars};
        settings_ = &object.AddComponent<LineSettings>();
    }
    // Makes a new object and tool on each call, so no effect picked in an earlier case is carried
    // over.
    ColoringBookTool& Tool(ToolID id) {
        auto& tool = platform::GameObject::Create(ToolName(id)).AddComponent<ColoringBookTool>();
        const ToolBrushes brushes = ToolBrushes::Of(id);
        tool._id = id;
        tool._colorBrush = brushes.colorBrush;
        tool._patternBrush = brushes.patternBrush;
        tool._colorHelper = helper_;
        return tool;
    }

    ColorHelper* helper_ = nullptr;
    LineSettings* settings_ = nullptr;
};

TEST_F(ToolSettingsTest, EachToolWritesItsBrushColourAndPattern) {
    const auto stars = helper_->patternsSprite.front()->Texture();
    const Color blue{0, 0, 1, 1};
    const Color green{0, 1, 0, 1};
    const Color white{1, 1, 1, 1};
    // The order of the rows matters, because the settings are not reset between them. The pencil
    // row follows a pattern row and expects no texture, so a plain colour has to clear the old
    // one. "Missing" names no pattern and ends as white with the colour brush. The pen row ignores
    // the green it is passed.
    const struct {
        ToolID tool;
        const char* toolEntry;  // the tool's own colour or pattern; none when null
        const char* wandEntry;  // the text given to ConfigureLineConfig
        bool patternBrush;
        Color color;
        bool stars;
    } cases[] = {
        {ToolID::Brush, "#0000FF", "#00FF00", false, blue, false}, {ToolID::Pen, "Stars", "#00FF00", true, white, true},
        {ToolID::Pencil, "Missing", "", false, white, false},      {ToolID::Wand, nullptr, "#00FF00", false, green, false},
        {ToolID::Wand, nullptr, "Stars", true, white, true},       {ToolID::Wand, nullptr, "", false, white, false},
    };
    for (const auto& c : cases) {
        ColoringBookTool& tool = Tool(c.tool);
        // The wand rows have no entry of their own, so those tools are configured without any
        // picked effect.
        if (c.toolEntry) tool.ColorPicked(helper_->ParseToolEffectProperty(c.toolEntry));
        tool.ConfigureLineConfig(*settings_, c.wandEntry);
        const std::string what = std::string(ToolName(c.tool)) + " " + (c.toolEntry ? c.toolEntry : "") + " " + c.wandEntry;
        // Brush and texture change together: a pattern takes the pattern brush and a white colour,
        // anything else takes the colour brush and a null texture.
        EXPECT_EQ(settings_->Brush, c.patternBrush ? tool._patternBrush : tool._colorBrush) << what;
        EXPECT_EQ(settings_->Color, c.color) << what;
        EXPECT_EQ(settings_->Texture, c.stars ? stars : nullptr) << what;
    }
}

// The pen first leaves white and the stars in the settings. The eraser is then passed red, so a
// colour that is still white shows that it ignores the entry and replaces the brush alone.
TEST_F(ToolSettingsTest, TheEraserKeepsThePreviousColourAndPatternWithItsOwnBrush) {
    ColoringBookTool& pen = Tool(ToolID::Pen);
    pen.ColorPicked(helper_->ParseToolEffectProperty("Stars"));
    pen.ConfigureLineConfig(*settings_, "");
    ColoringBookTool& eraser = Tool(ToolID::Eraser);
    eraser.ConfigureLineConfig(*settings_, "#FF0000");
    EXPECT_EQ(settings_->Brush, eraser._colorBrush);
    EXPECT_EQ(settings_->Brush->kind, BrushKind::Eraser);
    EXPECT_EQ(settings_->Color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(settings_->Texture, helper_->patternsSprite.front()->Texture());
}

}  // namespace
}  // namespace games::coloringbook
