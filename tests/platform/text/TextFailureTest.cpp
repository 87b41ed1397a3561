/*
 * Runs one text through fonts that cannot supply a glyph and checks that it stays invisible,
 * measures zero and does not flood the log. The cases share one engine, screen and log, so the
 * loop clears the log before each case and destroys the canvas after it. The font is created in
 * between, which puts loading errors in the log of the case that caused them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/software/SoftwareRenderBackend.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// A text on the software backend's screen whose font is broken or missing.
class TextFailureTest : public UiTest {
protected:
    TextFailureTest() {
        SetScreen(64, 32);
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(1));
    }
    bool ScreenIsBlack() {
        const std::vector<uint8_t>& pixels = engine().Rendering().Backend().Screen()->Pixels();
        // Four bytes per pixel; the fourth, alpha, is not looked at.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0) return false;
        }
        return true;
    }
};

TEST_F(TextFailureTest, AFontThatCannotDrawIsLoggedOnceAndItsTextsDrawAndMeasureNothing) {
    struct Case {
        const char* name;
        // A function rather than a font, so that nothing is loaded, or logged, before the loop
        // reaches the case.
        std::function<std::shared_ptr<Font>()> font;
        const char* logged;  // null: nothing
    };
    const Case cases[] = {
        {"a face file that is not a font",
         [] {
             return Font::FromFaces("Broken", {{"broken.ttf", "these bytes are no font"}});
         },
         "Font: the face 'broken.ttf' is not a font file FreeType can read"},
        {"a face file that is missing", [] { return Font::FromFiles("Missing", {"/no/such/face.ttf"}); },
         "Font: the face file '/no/such/face.ttf' of 'Missing' cannot be read; it is left out"},
        {"no font and no default font", [] { return std::shared_ptr<Font>(); }, nullptr},
    };
    for (const Case& c : cases) {
        log.Clear();
        Canvas& canvas = MakeCanvas();
        Text& text = MakeRect(canvas.GetRectTransform(), "text", {64, 32}).GetGameObject().AddComponent<Text>();
        text.text = "Hello";
        text.color = Color(1.0f);
        text.font = c.font();
        // Several frames, so that an error repeated per frame would break the count of one below.
        Step(3);
        EXPECT_TRUE(ScreenIsBlack()) << c.name;
        EXPECT_EQ(text.PreferredWidth(), 0.0f) << c.name;
        EXPECT_EQ(text.PreferredHeight(), 0.0f) << c.name;
        EXPECT_EQ(log.Entries().size(), c.logged ? 1u : 0u) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.name;
        }
        // The step gives the destruction a frame to take effect before the next case builds its
        // canvas.
        Object::Destroy(&canvas.GetGameObject());
        Step();
    }
}

}  // namespace
}  // namespace platform::testing
