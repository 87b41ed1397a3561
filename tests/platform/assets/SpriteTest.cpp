/*
 * Checks how a sprite is cut from a 64 x 32 texture: the defaults it takes, the size it reports
 * and the rectangles or scales it refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/assets/Sprite.h"

namespace platform {
namespace {

std::shared_ptr<Texture2D> Picture() { return std::make_shared<Texture2D>("picture", 64, 32); }

TEST(SpriteTest, AnEmptyRectangleTakesTheWholeTextureAndTheSizeFollowsPixelsPerUnit) {
    // The size is the rectangle over pixels per unit: 64 / 32 = 2 wide and 32 / 32 = 1 high.
    const auto sprite = Sprite::Create(Picture(), {}, {0.5f, 0.0f}, 32.0f);
    EXPECT_EQ(sprite->TextureRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->BoundsSize(), glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite->Name(), "picture");
}

TEST(SpriteTest, ARectangleOutsideTheTextureOrABadScaleIsRefused) {
    struct Case {
        Rect rect;
        float pixelsPerUnit;
    };
    // The third rectangle starts inside but ends at 68 x 38. The fourth has no width but a height
    // of 8, so it does not count as the empty rectangle that means the whole texture.
    for (const Case& c : {Case{{0, 0, 65, 32}, 100}, Case{{-1, 0, 8, 8}, 100}, Case{{60, 30, 8, 8}, 100}, Case{{0, 0, 0, 8}, 100},
                          Case{{0, 0, 8, 8}, 0}, Case{{0, 0, 8, 8}, -5}}) {
        EXPECT_THROW(Sprite::Create(Picture(), c.rect, {0.5f, 0.5f}, c.pixelsPerUnit), std::invalid_argument)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height << " at " << c.pixelsPerUnit;
    }
    EXPECT_THROW(Sprite::Create(nullptr), std::invalid_argument);
    // Touching the far edges is allowed: 56 + 8 = 64 and 24 + 8 = 32.
    EXPECT_NO_THROW(Sprite::Create(Picture(), {56, 24, 8, 8}));
}

}  // namespace
}  // namespace platform
