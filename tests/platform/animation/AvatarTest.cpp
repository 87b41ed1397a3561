/*
 * Builds an Avatar from four bone lists and checks its validity and that it hands back the list as
 * given, even an invalid one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Avatar.h"

namespace platform::testing {
namespace {

TEST(AvatarTest, IsValidWithAtLeastOneBoneAndNoBoneListedTwice) {
    const struct {
        std::vector<std::string> bones;
        bool valid;
    } cases[] = {
        {{}, false},
        {{"Hips"}, true},
        {{"", "Hips", "Hips/Spine"}, true},
        {{"Hips", "Hips/Spine", "Hips"}, false},
    };
    for (const auto& c : cases) {
        const Avatar avatar("Rig", c.bones);
        // Names the bone list in a failure message, since the cases share one loop.
        SCOPED_TRACE(::testing::PrintToString(c.bones));
        EXPECT_EQ(avatar.IsValid(), c.valid);
        EXPECT_EQ(avatar.BonePaths(), c.bones);
    }
}

}  // namespace
}  // namespace platform::testing
