/*
 * Checks that an installer binds the very config it is given, and that installers lacking a
 * required field throw instead of binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "gamesframework/shell/GameBackButtonInstaller.h"
#include "gamesframework/shell/SingleConfigInstaller.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"

namespace gamesframework::testing {
namespace {

TEST(ShellInstallers, TheConfigIsBoundAsGivenAndUnsetFieldsAreRefused) {
    auto config = std::make_shared<GameConfig>();
    config->gameId = "memory";
    platform::Container container;
    container.Install<SingleConfigInstaller>(config);
    // Comparing addresses shows that the container holds the given object, not a copy.
    EXPECT_EQ(&container.Resolve<GameConfig>(), config.get());

    platform::Container other;
    EXPECT_THROW(other.Install<SingleConfigInstaller>(), platform::MissingReferenceError);
    // This installer reports its unset field with a different exception type.
    EXPECT_THROW(other.Install<GameBackButtonInstaller>(), std::invalid_argument);
}

}  // namespace
}  // namespace gamesframework::testing
