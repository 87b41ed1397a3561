/*
 * Checks the ids a handle table gives out: they are nonzero and distinct, and closing one ends its
 * life without making it available again. Each test opens its own table, so no ids carry over
 * between them.
 */
#include "platform/content/HandleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace platform::testing {
namespace {

TEST(HandleTableTest, GivesEachIdOnceAndNeverZero) {
    HandleTable handles;
    EXPECT_FALSE(handles.WasGiven(0));
    EXPECT_FALSE(handles.WasGiven(1));

    const uint64_t first = handles.Open();
    const uint64_t second = handles.Open();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(handles.WasGiven(first));
    EXPECT_TRUE(handles.WasGiven(second));
    // One past the larger id is a value that neither Open returned, whichever of the two is
    // larger.
    EXPECT_FALSE(handles.WasGiven(std::max(first, second) + 1));
    EXPECT_FALSE(handles.IsLive(0));
}

TEST(HandleTableTest, AClosedIdStaysGivenAndIsNotGivenAgain) {
    HandleTable handles;
    const uint64_t first = handles.Open();
    const uint64_t second = handles.Open();
    handles.Close(first);
    EXPECT_FALSE(handles.IsLive(first));
    EXPECT_TRUE(handles.WasGiven(first));
    EXPECT_TRUE(handles.IsLive(second));

    const uint64_t third = handles.Open();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(handles.IsLive(third));
}

}  // namespace
}  // namespace platform::testing
