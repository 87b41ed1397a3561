/*
 * Checks how image effects on a camera are chained between the drawn scene and its final target.
 * Two tinting effects log their calls and sample their input, so the tests can tell the order of
 * the calls, the picture each one read and where the last one wrote. The scene is plain white,
 * which makes every expected colour a product of the tints that ran. The cases vary which effects
 * are enabled, then the target texture and the camera's rectangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderingTestSupport.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/ImageEffect.h"

namespace platform {
namespace {

using testing::SameColor;

// Multiplies the picture by a colour, noting what it was given.
class TintEffect : public ImageEffect {
public:
    // The journal is held by reference and shared between effects, so it must outlive them; the
    // shared list is what reveals their relative order.
    TintEffect(std::vector<std::string>& journal, std::string label, Color tint)
        : journal_(journal), label_(std::move(label)), material_(std::make_shared<Material>("Sprites/Default")) {
        material_->SetColor(tint);
    }

    void OnRenderImage(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination) override {
        journal_.push_back(label_);
        // Sampled before the blit, so seen holds the input picture and not this effect's own
        // result.
        seen = source->GetPixel(source->Width() / 2, source->Height() / 2);
        seenSize = {source->Width(), source->Height()};
        lastDestination = destination;
        // The effect itself has to write the destination; this blit is what carries the tinted
        // picture on to the next effect or the final target.
        Graphics::Blit(source, destination, material_);
    }

    Color seen{0.0f};
    glm::ivec2 seenSize{0};
    std::shared_ptr<RenderTexture> lastDestination;

private:
    std::vector<std::string>& journal_;
    std::string label_;
    std::shared_ptr<Material> material_;
};

// A camera over a white scene, with two tints on it: first keeps half the green, second half the red.
class RenderingImageEffectTest : public testing::RenderingSceneTest {
protected:
    static inline const Color kWhite{1.0f};
    static inline const Color kFirstTint{1.0f, 0.5f, 1.0f, 1.0f};
    static inline const Color kSecondTint{0.5f, 1.0f, 1.0f, 1.0f};
    // The product of both tints over white: green is halved by the first and red by the second.
    static inline const Color kBoth{0.5f, 0.5f, 1.0f, 1.0f};

    RenderingImageEffectTest()
        : camera(MakeCamera()),
          first(camera.GetGameObject().AddComponent<TintEffect>(journal, "first", kFirstTint)),
          second(camera.GetGameObject().AddComponent<TintEffect>(journal, "second", kSecondTint)) {
        // A white quad of 64 by 48 units centred on the origin fills the view, so any pixel
        // sampled shows the tints alone.
        MakeMeshObject("scene", QuadMesh(Rect(-32, -24, 64, 48)), ColorMaterial(kWhite));
    }

    // Members are initialised in the order declared here, so camera has to stay ahead of the
    // effects added to its object, and first ahead of second to fix their order.
    Camera& camera;
    TintEffect& first;
    TintEffect& second;
};

TEST_F(RenderingImageEffectTest, EffectsRunInTheirOrderOnTheCameraEachReadingThePreviousOnesPicture) {
    // Enabled again after the second one: the order on the object still rules.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(SameColor(first.seen, kWhite)) << "the camera's picture";
    EXPECT_TRUE(SameColor(second.seen, kFirstTint)) << "the first effect's picture";
    EXPECT_EQ(first.seenSize, glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(second.seenSize, glm::ivec2(kWidth, kHeight));
    EXPECT_TRUE(SameColor(Screen().GetPixel(5, 5), kBoth));
    EXPECT_TRUE(SameColor(Screen().GetPixel(60, 40), kBoth));
}

TEST_F(RenderingImageEffectTest, DisabledEffectsAreSkippedAndWithoutAnyTheCameraDrawsStraightIntoItsTarget) {
    const struct {
        bool firstEnabled, secondEnabled;
        std::vector<std::string> calls;
        Color shown;
    } cases[] = {
        {false, false, {}, kWhite},
        {false, true, {"second"}, kSecondTint},
        {true, false, {"first"}, kFirstTint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.calls));
        first.SetEnabled(c.firstEnabled);
        second.SetEnabled(c.secondEnabled);
        journal.clear();
        Step();
        EXPECT_EQ(journal, c.calls);
        EXPECT_TRUE(SameColor(Screen().GetPixel(30, 20), c.shown));
        if (c.calls.empty()) {
            // The case without effects comes first in the table, before an effect has run in this
            // test, so a count of zero shows that the camera needed no intermediate picture.
            EXPECT_EQ(engine().Rendering().Temporaries().Count(), 0u) << "no picture copied";
        }
        if (c.secondEnabled) {
            // With the first effect skipped, the second must read the untinted white scene.
            EXPECT_TRUE(SameColor(second.seen, kWhite)) << "the camera's picture";
        }
    }
}

TEST_F(RenderingImageEffectTest, FinalPictureReachesTheTargetTextureOrTheCamerasPartOfTheScreen) {
    second.SetEnabled(false);
    auto target = std::make_shared<RenderTexture>(16, 12, 24);
    camera.targetTexture = target;
    // Half of the texture's 12 rows, which keeps one world unit to a pixel, as the later kHeight /
    // 2 does for the screen.
    camera.orthographicSize = 6.0f;
    Step();
    EXPECT_EQ(first.lastDestination, target) << "the last effect writes the target itself";
    EXPECT_TRUE(SameColor(target->GetPixel(8, 6), kFirstTint));
    EXPECT_TRUE(SameColor(Screen().GetPixel(30, 20), kBlack)) << "nothing on the screen";

    // The target has to be cleared first, or the next frame would go to the texture again and
    // leave the screen untouched.
    camera.targetTexture = nullptr;
    camera.orthographicSize = kHeight / 2.0f;
    camera.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    Step();
    // The effect's input shrinks to the camera's half of the screen, so an effect must take its
    // size from the source and not from the screen.
    EXPECT_EQ(first.seenSize, glm::ivec2(kWidth / 2, kHeight)) << "the camera's pixel rectangle";
    EXPECT_TRUE(SameColor(Screen().GetPixel(40, 20), kFirstTint));
    EXPECT_TRUE(SameColor(Screen().GetPixel(63, 47), kFirstTint));
    // Column 31 is the last one left of the camera's half, so a tint here would mean the final
    // blit had spilled over the edge.
    EXPECT_TRUE(SameColor(Screen().GetPixel(31, 20), kBlack)) << "outside the camera's rectangle";
}

}  // namespace
}  // namespace platform
