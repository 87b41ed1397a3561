/*
 * Draws canvases, queued textures and blits over a small scene and compares single pixels with
 * blends worked out by hand. A test sets up objects, calls Step() to produce one frame, then reads
 * Screen(); blits and bad DrawTexture calls take effect at once and are checked with no frame in
 * between. The fixture's camera clears to blue, so blue in a result means nothing covered that
 * pixel. Canvas positions count from the centre of a 64 x 48 screen, while Screen() pixels count
 * from the bottom-left corner, which puts canvas (0, 0) at pixel (32, 24). The last fixture runs
 * without the scene support to show what the same calls do when no screen exists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderingTestSupport.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/ScreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/AtomicFile.h"

namespace platform {
namespace {

using testing::SameColor;

class RenderingOverlayTest : public testing::RenderingSceneTest {
protected:
    // GoogleTest builds a new fixture for each test, so every test here starts with its own
    // blue-clearing camera and must not add another just to get a background.
    RenderingOverlayTest() { MakeCamera().backgroundColor = kBlue; }

    // A centred rectangle at `position` (canvas units from the parent's centre).
    template <class T = Image>
    static T& MakeGraphic(RectTransform& parent, const std::string& name, glm::vec2 position, glm::vec2 size, Color color) {
        // The rect transform is added before the graphic, so size and position are set by the time
        // the component exists. T needs a public `color` field. The returned reference belongs to
        // the new child object, not to the caller.
        RectTransform& rect = parent.GetGameObject().AddChild(name).AddRectTransform();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        T& graphic = rect.GetGameObject().AddComponent<T>();
        graphic.color = color;
        return graphic;
    }

    static Canvas& MakeCanvas(const std::string& name = "Canvas") { return GameObject::Create(name).AddComponent<Canvas>(); }
};

TEST_F(RenderingOverlayTest, CanvasGraphicsDrawOverTheSceneInOrderWithTheirTintsAndPictures) {
    // Rect takes x, y, width, height: x runs from -32 to 0, which is pixels 0..31. The panel
    // crosses this edge, so one graphic can be checked over both green and blue.
    MakeMeshObject("scene", QuadMesh(Rect(-32, -24, 32, 48)), ColorMaterial(kGreen));  // the left half
    Canvas& canvas = MakeCanvas();
    RectTransform& root = canvas.GetRectTransform();
    MakeGraphic(root, "panel", {0, 0}, {20, 10}, Color(1, 0, 0, 0.5f));             // pixels 22..41 x 19..28
    Image& picture = MakeGraphic(root, "picture", {-24, 16}, {8, 8}, Color(1.0f));  // pixels 4..11 x 36..43
    picture.sprite = Sprite::Create(SolidTexture(Color(1, 1, 0, 1)));
    RawImage& raw = MakeGraphic<RawImage>(root, "raw", {24, 16}, {8, 8}, Color(1, 1, 1, 0.5f));  // pixels 52..59 x 36..43
    raw.texture = SolidTexture(Color(1, 1, 1, 1));
    RectTransform& faded = MakeGraphic(root, "faded", {0, -16}, {8, 8}, Color(1, 1, 1, 1)).GetRectTransform();  // pixels 28..35 x 4..11
    // The alpha comes from the group and not from the graphic's own colour, which stays opaque
    // white. White at half over green gives (0.5, 1, 0.5).
    faded.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Step();

    EXPECT_TRUE(SameColor(Screen().GetPixel(25, 24), Color(0.5f, 0.5f, 0.0f, 1.0f))) << "half red over the green scene";
    EXPECT_TRUE(SameColor(Screen().GetPixel(38, 24), Color(0.5f, 0.0f, 0.5f, 1.0f))) << "half red over the blue background";
    EXPECT_TRUE(SameColor(Screen().GetPixel(21, 24), kGreen)) << "just left of the panel";
    EXPECT_TRUE(SameColor(Screen().GetPixel(8, 40), Color(1, 1, 0, 1))) << "the sprite's picture";
    EXPECT_TRUE(SameColor(Screen().GetPixel(55, 40), Color(0.5f, 0.5f, 1.0f, 1.0f))) << "the raw image at half alpha over blue";
    EXPECT_TRUE(SameColor(Screen().GetPixel(31, 8), Color(0.5f, 1.0f, 0.5f, 1.0f))) << "the canvas group halves it, over green";

    // A canvas of higher order is drawn over one of lower order, whatever the order they came in.
    Canvas& back = MakeCanvas("back");
    // The second canvas is created later yet must end up underneath. Its black graphic fills the
    // screen and hides the scene, so the half red panel now blends to (0.5, 0, 0) where it gave
    // (0.5, 0, 0.5) over blue.
    back.SetSortingOrder(-1);
    MakeGraphic(back.GetRectTransform(), "under", {0, 0}, {64, 48}, kBlack);
    Step();
    EXPECT_TRUE(SameColor(Screen().GetPixel(38, 24), Color(0.5f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(SameColor(Screen().GetPixel(60, 2), kBlack));
}

TEST_F(RenderingOverlayTest, MaskedGraphicsAreCutToTheMaskAndCulledOnesSkipped) {
    Canvas& canvas = MakeCanvas();
    // The viewport's own image is fully transparent, so it adds no colour of its own: what shows
    // inside the mask comes from its children alone.
    Image& viewport = MakeGraphic(canvas.GetRectTransform(), "viewport", {0, 0}, {10, 10}, Color(0, 0, 0, 0));  // pixels 27..36 x 19..28
    viewport.GetGameObject().AddComponent<RectMask2D>();
    MakeGraphic(viewport.GetRectTransform(), "content", {0, 0}, {40, 40}, kRed);
    // Centred 20 units right of the viewport, this covers pixels 50..53 x 22..25, wholly outside
    // the mask's 27..36. The content ends at pixel 51, so pixel 52 could only change colour
    // through this graphic, which makes it a clear test of culling.
    Image& outside = MakeGraphic(viewport.GetRectTransform(), "outside", {20, 0}, {4, 4}, kGreen);
    Step();
    EXPECT_TRUE(outside.IsCulled());
    // The two opposite corners of the mask must be red and the pixels one step beyond its edges
    // blue, which pins the cut to the exact pixel on the sides tested.
    EXPECT_TRUE(SameColor(Screen().GetPixel(27, 19), kRed));
    EXPECT_TRUE(SameColor(Screen().GetPixel(36, 28), kRed));
    EXPECT_TRUE(SameColor(Screen().GetPixel(26, 24), kBlue)) << "left of the mask";
    EXPECT_TRUE(SameColor(Screen().GetPixel(37, 24), kBlue)) << "right of the mask";
    EXPECT_TRUE(SameColor(Screen().GetPixel(32, 29), kBlue)) << "above the mask";
    EXPECT_TRUE(SameColor(Screen().GetPixel(52, 24), kBlue)) << "the culled graphic";
}

TEST_F(RenderingOverlayTest, DrawTextureShowsForOneFrameOverCamerasAndUnderTheCanvases) {
    Canvas& canvas = MakeCanvas();
    MakeGraphic(canvas.GetRectTransform(), "cover", {-28, -20}, {8, 8}, kGreen);  // pixels 0..7 x 0..7
    // The rects are in screen pixels from the bottom-left corner: this one covers 0..15 and the
    // next 8..23 on both axes. They overlap in 8..15, where half yellow over red gives (1, 0.5,
    // 0).
    Graphics::DrawTexture(Rect(0, 0, 16, 16), SolidTexture(kRed));
    Graphics::DrawTexture(Rect(8, 8, 16, 16), SolidTexture(Color(1, 1, 1, 1)), Color(1, 1, 0, 0.5f));  // later: on top
    Step();
    EXPECT_TRUE(SameColor(Screen().GetPixel(2, 2), kGreen)) << "the canvas is on top";
    EXPECT_TRUE(SameColor(Screen().GetPixel(12, 4), kRed));
    EXPECT_TRUE(SameColor(Screen().GetPixel(12, 12), Color(1.0f, 0.5f, 0.0f, 1.0f))) << "half yellow over red";
    EXPECT_TRUE(SameColor(Screen().GetPixel(20, 20), Color(0.5f, 0.5f, 0.5f, 1.0f))) << "half yellow over blue";

    // Nothing is queued before this second frame. A queue that was not emptied after drawing would
    // leave pixel (12, 4) red.
    Step();
    EXPECT_TRUE(SameColor(Screen().GetPixel(12, 4), kBlue)) << "gone the next frame";

    // A null texture and a NaN rect are each refused at the call with one error. The exact count
    // of 2 also shows that the valid draws above logged none.
    Graphics::DrawTexture(Rect(0, 0, 16, 16), nullptr);
    Graphics::DrawTexture(Rect(0, 0, NAN, 16), SolidTexture(kRed));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(RenderingOverlayTest, BlitCopiesOrDrawsThroughAMaterialAtOnce) {
    auto source = std::make_shared<Texture2D>("source", 4, 4);
    for (int y = 0; y < 4; ++y) {
        // Red grows with x and green with y, in steps of a third, so a flipped or shifted copy
        // would differ from the source. Blue is constant.
        for (int x = 0; x < 4; ++x) source->SetPixel(x, y, Color(x / 3.0f, y / 3.0f, 0.5f, 1.0f));
    }
    auto copy = std::make_shared<RenderTexture>(4, 4);
    Graphics::Blit(source, copy);
    EXPECT_EQ(copy->Pixels(), source->Pixels()) << "a plain copy, before any frame";

    auto tint = std::make_shared<Material>("Sprites/Default");
    // The tint multiplies the sampled colour, so only the source's red, which varies with x,
    // survives. Pixel (0, 0) averages columns 0 and 1: (0 + 1/3) / 2 = 1/6. Pixel (1, 1) averages
    // columns 2 and 3: (2/3 + 1) / 2 = 5/6.
    tint->SetColor(Color(1, 0, 0, 1));
    auto tinted = std::make_shared<RenderTexture>(2, 2);
    Graphics::Blit(source, tinted, tint);
    // Each destination pixel samples the middle of a 2 x 2 block of the source.
    EXPECT_TRUE(SameColor(tinted->GetPixel(0, 0), Color(1.0f / 6.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(SameColor(tinted->GetPixel(1, 1), Color(5.0f / 6.0f, 0.0f, 0.0f, 1.0f)));
    // The source is handed to the draw without being stored in the material, so a material shared
    // with other draws keeps its own texture setting.
    EXPECT_EQ(tint->MainTexture(), nullptr) << "the material is left as it was";

    Graphics::Blit(nullptr, copy);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Graphics.Blit: the source and the destination must not be null"));
}

TEST_F(RenderingOverlayTest, ScreenCaptureWritesTheLastScreenAsPng) {
    // Capture reads the last finished screen and draws nothing itself, so before the first Step()
    // it has to report failure.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("before.png")) << "nothing drawn yet";
    Step();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("shots/screen.png"));
    // The relative name lands under the "persistent" folder, and the "shots" subfolder appears
    // without the test creating it.
    const auto bytes = ReadWholeFile(folder() / "persistent" / "shots" / "screen.png");
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = Texture2D::Decode(*bytes, "decoded");
    ASSERT_NE(decoded, nullptr);
    // PNG is lossless, so the decoded bytes can be compared for equality rather than within a
    // tolerance.
    EXPECT_EQ(decoded->Pixels(), Screen().Pixels());
}

// Derives from the plain engine fixture, so no camera or screen helper is set up and the screen
// has to be asked for through engine().
class RenderingNullBackendTest : public testing::EngineTest {};

TEST_F(RenderingNullBackendTest, DrawsNothingAndReadsNoScreen) {
    GameObject::Create("camera").AddComponent<Camera>();
    Step();
    // Screen() is a pointer here and stays null even after a frame with a camera. Callers of the
    // rendering system have to check it before reading pixels.
    EXPECT_EQ(engine().Rendering().Screen(), nullptr);
    Texture2D texture("t", 2, 2);
    // With no render texture made active, ReadPixels turns to the screen. As there is none, it
    // logs an error and returns instead of failing hard.
    texture.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no screen has been drawn"));
    Graphics::Blit(std::make_shared<Texture2D>("s", 2, 2), std::make_shared<RenderTexture>(2, 2));  // harmless
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("x.png"));
}

}  // namespace
}  // namespace platform
