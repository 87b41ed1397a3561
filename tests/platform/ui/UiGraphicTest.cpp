/*
 * Checks what a UI graphic works out before it is drawn or hit: the alpha and permissions
 * inherited from canvas groups, the alpha test against a texture, the aspect fit, the mesh and the
 * size of a text. Each test builds its own objects on the shared UiTest fixture and calls the
 * methods directly. No frame is stepped, so the results have to be right as soon as the setters
 * and field writes are done.
 */
#include "UiTestSupport.h"
#include "platform/assets/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

using UiGraphicTest = UiTest;

// The leaf has no group of its own at first, so its results come from its ancestors alone. Alphas
// multiply along the chain, 0.5 * 0.4 = 0.2, while one false flag anywhere in the chain is enough
// to deny.
TEST_F(UiGraphicTest, NestedCanvasGroupsCombineUpToTheOneThatIgnoresItsParents) {
    GameObject& outer = GameObject::Create("outer");
    GameObject& middle = outer.AddChild("middle");
    GameObject& leaf = middle.AddChild("leaf");
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& middleGroup = middle.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    middleGroup.SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.2f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));

    // The middle group still allows both, so the denial has to travel from the outermost group
    // through it. An object outside the hierarchy is not affected.
    outerGroup.interactable = false;
    outerGroup.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(GameObject::Create("elsewhere")));

    // The cut drops the parents but keeps the group itself, which leaves 0.4 rather than 1. It
    // works downwards only: the outer object is still governed by its own group.
    middleGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(outer));

    middleGroup.SetEnabled(false);  // a disabled group neither counts nor cuts the chain
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));

    CanvasGroup& leafGroup = leaf.AddComponent<CanvasGroup>();
    leafGroup.SetAlpha(2.0f);  // clamped
    EXPECT_FLOAT_EQ(leafGroup.Alpha(), 1.0f);
    // The middle group is still disabled, so the product is the image's own 0.8, the leaf group's
    // clamped 1 and the outer group's 0.5, which gives 0.4.
    Image& image = leaf.AddComponent<Image>();
    image.color = {1, 0, 0, 0.8f};
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.4f);
}

// The 4 x 2 texture is stretched over 100 x 50 units, so each pixel covers 25 x 25 and row 0 lies
// at the bottom. The point (-30, 0) is 20 units from the left: 20 / 100 * 4 = 0.8, which is column
// 0, and 25 / 50 * 2 = 1 gives row 1.
TEST_F(UiGraphicTest, AlphaTestReadsThePixelUnderThePoint) {
    Texture2D texture("mask", 4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) texture.SetPixel(x, y, {1, 1, 1, 1});  // right half opaque
    }
    // This one pixel has an alpha between the extremes, so the same point passes a threshold of
    // 0.55 and fails one of 0.65.
    texture.SetPixel(1, 1, {1, 1, 1, 0.6f});
    // The first rectangle is in texture pixels, the second in the units of the tested point.
    const Rect whole(0, 0, 4, 2);
    const Rect drawn(-50, -25, 100, 50);
    EXPECT_FALSE(Image::PassesAlphaTest(texture, whole, drawn, {-30, 0}, 0.5f));
    EXPECT_TRUE(Image::PassesAlphaTest(texture, whole, drawn, {30, 0}, 0.5f));
    EXPECT_TRUE(Image::PassesAlphaTest(texture, whole, drawn, {-10, 10}, 0.55f));  // pixel (1, 1), alpha 0.6
    EXPECT_FALSE(Image::PassesAlphaTest(texture, whole, drawn, {-10, 10}, 0.65f));
    EXPECT_FALSE(Image::PassesAlphaTest(texture, whole, drawn, {-10, -10}, 0.5f));            // pixel (1, 0)
    EXPECT_TRUE(Image::PassesAlphaTest(texture, whole, drawn, {-30, 0}, 0.0f));               // no threshold: everywhere
    EXPECT_FALSE(Image::PassesAlphaTest(texture, whole, drawn, {60, 0}, 0.5f));               // outside the picture
    // The sub-picture starts at column 2, so a point 5% from the left reads column 2 + 0.1, which
    // is opaque. Against the whole texture it would read column 0. An alpha equal to the threshold
    // passes.
    EXPECT_TRUE(Image::PassesAlphaTest(texture, Rect(2, 0, 2, 2), drawn, {-45, -20}, 1.0f));  // a sub-picture
}

TEST_F(UiGraphicTest, AnImageWithAThresholdIsHitOnlyWhereItsSpriteIsOpaqueWithinItsFittedRectangle) {
    SetScreen(800, 600);
    Canvas& canvas = MakeCanvas();
    Image& image = MakeRect(canvas.GetRectTransform(), "image", {200, 100}).GetGameObject().AddComponent<Image>();
    auto texture = std::make_shared<Texture2D>("mask", 2, 2);
    texture->SetPixel(1, 0, {1, 1, 1, 1});
    texture->SetPixel(1, 1, {1, 1, 1, 1});  // right half opaque
    image.sprite = Sprite::Create(texture);
    // Centred: the image covers screen x 300..500, y 250..350.
    EXPECT_TRUE(image.Raycast({350, 300})) << "no threshold: the whole rectangle";
    image.alphaHitTestMinimumThreshold = 0.5f;
    // 50 of 200 units across is a quarter of the picture, which falls in the transparent left
    // column; x 450 falls in the right one.
    EXPECT_FALSE(image.Raycast({350, 300}));
    EXPECT_TRUE(image.Raycast({450, 300}));

    image.preserveAspect = true;  // the square picture is drawn over x 350..450
    EXPECT_TRUE(image.Raycast({420, 300}));
    // This point lies inside the image's rectangle and over the opaque half of a stretched
    // picture, so only the fitting can make it miss.
    EXPECT_FALSE(image.Raycast({470, 300})) << "outside the fitted picture";
}

// The ratio is width over height. A ratio of 1 is limited by the height, leaving 50 on either
// side; a ratio of 4 is limited by the width, 200 / 4 = 50 high with 25 above and below. A ratio
// of 0 returns the rectangle unchanged.
TEST_F(UiGraphicTest, PreserveAspectFitsTheLargestCentredRectangle) {
    EXPECT_EQ(Image::FitAspect(Rect(0, 0, 200, 100), 1.0f), Rect(50, 0, 100, 100));
    EXPECT_EQ(Image::FitAspect(Rect(0, 0, 200, 100), 4.0f), Rect(0, 25, 200, 50));
    EXPECT_EQ(Image::FitAspect(Rect(0, 0, 200, 100), 0.0f), Rect(0, 0, 200, 100));
}

// Vertices 0 and 2 are the bottom-left and top-right corners, so checking these two fixes the
// whole quad.
TEST_F(UiGraphicTest, MeshesCoverTheRectangleOrItsFilledPart) {
    GameObject& object = GameObject::Create("image");
    Image& image = object.AddComponent<Image>();
    object.GetRectTransform()->SetSizeDelta({100, 50});
    std::vector<UIVertex> vertices;
    image.PopulateMesh(vertices);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_TRUE(Near(vertices[0].position, {-50, -25, 0}));
    EXPECT_TRUE(Near(vertices[2].position, {50, 25, 0}));
    EXPECT_TRUE(Near(vertices[2].uv, {1, 1}));

    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. The uv range
    // is cut by the same share as the rectangle, so the picture is uncovered rather than squeezed.
    struct FillCase {
        Image::FillMethod method;
        int origin;
        float amount;
        glm::vec2 low, high, uvLow, uvHigh;
    };
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-50, -25}, {-25, 25}, {0, 0}, {0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {25, -25}, {50, 25}, {0.75f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-50, -25}, {50, 0}, {0, 0}, {1, 0.5f}},
        {Image::FillMethod::Vertical, 1, 0.5f, {-50, 0}, {50, 25}, {0, 0.5f}, {1, 1}},
    };
    image.type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        vertices.clear();
        image.PopulateMesh(vertices);
        ASSERT_EQ(vertices.size(), 4u);
        EXPECT_TRUE(Near(glm::vec2(vertices[0].position), c.low));
        EXPECT_TRUE(Near(glm::vec2(vertices[2].position), c.high));
        EXPECT_TRUE(Near(vertices[0].uv, c.uvLow));
        EXPECT_TRUE(Near(vertices[2].uv, c.uvHigh));
    }
    // A negative amount is clamped to 0, and an empty fill gives no vertices at all instead of a
    // quad without area.
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    vertices.clear();
    image.PopulateMesh(vertices);
    EXPECT_TRUE(vertices.empty());

    RawImage& raw = GameObject::Create("raw").AddComponent<RawImage>();
    // The corners take their uv from the edges of this rectangle: x runs from 0.5 to 0.5 + 0.5 =
    // 1, y from 0 to 0.5.
    raw.uvRect = Rect(0.5f, 0, 0.5f, 0.5f);
    vertices.clear();
    raw.PopulateMesh(vertices);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_TRUE(Near(vertices[0].uv, {0.5f, 0}));
    EXPECT_TRUE(Near(vertices[2].uv, {1, 0.5f}));
}

TEST_F(UiGraphicTest, TextMeasuresItsShapedLongestLineAndItsLines) {
    // The text is given no font of its own, so the default has to be set before anything is
    // measured.
    engine().Fonts().SetDefaultFont(TextFont());
    const ReferenceFace comicNeue(kComicNeueBold, 20);
    Text& text = GameObject::Create("text").AddComponent<Text>();
    text.fontSize = 20;
    text.text = "Hello\nWorld!!";
    EXPECT_NEAR(text.PreferredWidth(), std::max(comicNeue.ShapedAdvance("Hello"), comicNeue.ShapedAdvance("World!!")), 1e-3f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 2 * comicNeue.LineHeight());
    // The width must come from decoded characters; measuring byte by byte would see six of them.
    text.text = "h\xC3\xA9llo";  // five code points in six bytes
    EXPECT_NEAR(text.PreferredWidth(), comicNeue.ShapedAdvance("h\xC3\xA9llo"), 1e-3f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), comicNeue.LineHeight());
    // An empty text has no height either, not that of one blank line.
    text.text.clear();
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 0.0f);
}

}  // namespace
}  // namespace platform::testing
