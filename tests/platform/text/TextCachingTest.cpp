/*
 * Watches the font's shaping and atlas-miss counters, together with the screen's pixels, to show
 * that idle frames do no text work and that one edit costs one shaping. The fixture sets the
 * backend before it builds a canvas with a single text, whose fitter ties the rectangle's width to
 * the preferred width. The test settles first, takes its baselines, then steps frame by frame,
 * because drawing and layout catch up with an edit in different frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/software/SoftwareRenderBackend.h"
#include "platform/ui/ContentSizeFitter.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// A text that sizes its rectangle to its preferred width, drawn by the software backend.
class TextCachingTest : public TextTest {
protected:
    TextCachingTest() {
        SetScreen(200, 60);
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(1));
        Canvas& canvas = MakeCanvas();
        text = &MakeText(canvas.GetRectTransform(), "text", "Hi", 24, {10, 40});
        text->color = Color(1.0f);
        text->GetGameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
    std::vector<uint8_t> Pixels() { return engine().Rendering().Backend().Screen()->Pixels(); }

    Text* text = nullptr;
};

TEST_F(TextCachingTest, UnchangedTextsShapeNothingAndATextWrittenDirectlyIsDrawnAndLaidOut) {
    // Two frames, since the fitted width arrives one frame after the drawing; baselines taken
    // earlier could still move.
    Step(2);
    const float shortWidth = text->GetRectTransform().Size().x;
    EXPECT_FLOAT_EQ(shortWidth, text->PreferredWidth());
    const uint64_t shaped = font->Statistics().shapedTexts;
    const uint64_t misses = font->AtlasFor(24).Misses();
    const std::vector<uint8_t> before = Pixels();
    Step(3);
    EXPECT_EQ(font->Statistics().shapedTexts, shaped) << "unchanged frames shape nothing";
    EXPECT_EQ(font->AtlasFor(24).Misses(), misses) << "nor rasterize";
    EXPECT_EQ(Pixels(), before);

    text->text = "Hello there";  // written directly, not through SetText
    Step();
    // One shaping serves the whole frame.
    EXPECT_EQ(font->Statistics().shapedTexts, shaped + 1);
    EXPECT_NE(Pixels(), before) << "drawn in the frame it changed";
    Step();
    EXPECT_FLOAT_EQ(text->GetRectTransform().Size().x, text->PreferredWidth()) << "the layout followed in the next frame";
    EXPECT_GT(text->PreferredWidth(), shortWidth);
    // The new rectangle width alone causes no further shaping.
    EXPECT_EQ(font->Statistics().shapedTexts, shaped + 1);
}

}  // namespace
}  // namespace platform::testing
