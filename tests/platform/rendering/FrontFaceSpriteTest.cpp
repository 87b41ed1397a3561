/*
 * Checks by reading screen pixels that Sprites/FrontFace hides a sprite seen from behind while
 * Sprites/Default draws it from both sides. The second test builds on this to make a turning card
 * from two sprites placed back to back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderingTestSupport.h"

namespace platform {
namespace {

using testing::SameColor;

class FrontFaceSpriteTest : public testing::RenderingSceneTest {};

TEST_F(FrontFaceSpriteTest, SpriteSeenFromBehindIsDrawnOnlyByTheTwoSidedShader) {
    MakeCamera();
    const struct {
        const char* shader;
        float yaw;
        bool drawn;
    } cases[] = {
        {"Sprites/FrontFace", 0.0f, true},
        {"Sprites/FrontFace", 180.0f, false},
        {"Sprites/Default", 0.0f, true},
        {"Sprites/Default", 180.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shader << " turned " << c.yaw << " degrees about y");
        SpriteRenderer& sprite = MakeSprite("card face", 8, kRed, {0, 0, 0});
        auto material = std::make_shared<Material>(c.shader);
        // Confirms that the material holds the requested shader, since the pixel checks would
        // otherwise say nothing about it.
        ASSERT_EQ(material->GetShader()->Name(), c.shader);
        sprite.SetSharedMaterial(material);
        sprite.GetTransform().SetEulerAngles({0, c.yaw, 0});
        Step();
        EXPECT_TRUE(SameColor(ScreenAt(0, 0), c.drawn ? kRed : kBlack));
        EXPECT_TRUE(SameColor(ScreenAt(2, 2), c.drawn ? kRed : kBlack));
        // Removed at once so that this sprite cannot colour the pixels of the next case, which may
        // expect black.
        Object::DestroyImmediate(&sprite.GetGameObject());
    }
}

TEST_F(FrontFaceSpriteTest, CardOfTwoBackToBackSpritesShowsOneSideAtATime) {
    MakeCamera();
    GameObject& card = GameObject::Create("card");
    SpriteRenderer& face = MakeSprite("face", 8, kRed, {0, 0, 0});
    SpriteRenderer& back = MakeSprite("back", 8, kBlue, {0, 0, 0});
    // Both sprites occupy the same place, so only their facing decides which is seen. Turning the
    // card adds 180 degrees to each: the back reaches 360 and faces the camera, the face reaches
    // 180 and vanishes.
    back.GetTransform().SetEulerAngles({0, 180, 0});
    for (SpriteRenderer* side : {&face, &back}) {
        side->GetTransform().SetParent(&card.GetTransform(), false);
        side->SetSharedMaterial(std::make_shared<Material>("Sprites/FrontFace"));
    }
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kRed)) << "face up";
    card.GetTransform().SetEulerAngles({0, 180, 0});
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlue)) << "turned over";
}

}  // namespace
}  // namespace platform
