/*
 * Checks the helper that calls a std::function if it holds a target and otherwise does nothing.
 * The cases cover callbacks with different parameter lists, empty ones with and without a result,
 * and callbacks that throw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/util/ActionExtensions.h"

namespace platform {
namespace {

TEST(ActionExtensionsFire, CallsSetCallbacksWithTheirArgumentsInOrder) {
    std::string seen;
    const std::function<void()> none = [&] { seen += "()"; };
    const std::function<void(int)> one = [&](int a) { seen += std::to_string(a); };
    const std::function<void(int, std::string)> two = [&](int a, std::string b) { seen += std::to_string(a) + b; };
    const std::function<void(int, int, int, int)> four = [&](int a, int b, int c, int d) {
        seen += std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d);
    };
    const std::function<void(const std::string&)> text = [&](const std::string& textParameter) { seen += textParameter; };

    // Each call adds its own piece to one string, "()", "7", "1x", "1234" and "!", so the single
    // comparison below checks both the arguments and the order.
    ActionExtensions::Fire(none);
    ActionExtensions::Fire(one, 7);
    ActionExtensions::Fire(two, 1, "x");
    ActionExtensions::Fire(four, 1, 2, 3, 4);
    ActionExtensions::Fire(text, "!");

    EXPECT_EQ(seen, "()71x1234!");
}

TEST(ActionExtensionsFire, AbsentCallbacksAreSkippedAndAbsentFunctionsGiveTheDefault) {
    EXPECT_NO_THROW(ActionExtensions::Fire(std::function<void()>{}));
    EXPECT_NO_THROW(ActionExtensions::Fire(std::function<void(int, int, int)>{}, 1, 2, 3));

    // An empty std::function throws std::bad_function_call when called directly. Fire returns a
    // value-initialized result instead, so here a caller cannot tell an absent function from one
    // that returned 0, false or null.
    EXPECT_EQ(ActionExtensions::Fire(std::function<int()>{}), 0);
    EXPECT_FALSE(ActionExtensions::Fire(std::function<bool()>{}));
    EXPECT_EQ(ActionExtensions::Fire(std::function<std::shared_ptr<int>()>{}), nullptr);
    EXPECT_EQ(ActionExtensions::Fire(std::function<int()>{[] { return 42; }}), 42);
}

TEST(ActionExtensionsFire, ErrorsOfTheCallbackReachTheCaller) {
    const std::function<void(int)> failing = [](int) { throw std::runtime_error("boom"); };
    EXPECT_THROW(ActionExtensions::Fire(failing, 1), std::runtime_error);
}

}  // namespace
}  // namespace platform
