/*
 * Checks that the two queries of a bundle state follow its fields: IsLoaded the bundle, IsLoading
 * the routine handle. A real bundle built in memory and a real coroutine are set and cleared one
 * at a time.
 */
#include <gtest/gtest.h>

#include "bundles/BundleState.h"
#include "platform/assetbundles/AssetBundleWriter.h"
#include "platform/core/Routine.h"
#include "support/EngineTest.h"

namespace bundles::testing {
namespace {

class Loader : public platform::Component {};

// Never finishes by itself, so IsLoading can turn false only through what the test does to the
// handle.
platform::Routine Forever() {
    for (;;) co_await platform::NextFrame{};
}

using BundleStateTest = platform::testing::EngineTest;

TEST_F(BundleStateTest, StartsWithNoRequestsNoBundleAndNoRoutine) {
    const BundleState state;
    EXPECT_TRUE(state.Requests.empty());
    EXPECT_EQ(state.LoadTime, 0.0f);
    EXPECT_FALSE(state.IsLoaded());
    EXPECT_FALSE(state.IsLoading());
}

TEST_F(BundleStateTest, IsLoadedWhileItsBundleLivesAndIsLoadingWhileARoutineIsSet) {
    platform::AssetBundleWriter writer;
    ASSERT_TRUE(writer.AddAsset("Hello.txt", platform::ContentType::Text, "hello"));
    BundleState state;
    state.Bundle = platform::AssetBundle::LoadFromMemory(writer.Bytes(), "pack");
    ASSERT_NE(state.Bundle, nullptr);
    EXPECT_TRUE(state.IsLoaded());
    EXPECT_FALSE(state.IsLoading()) << "the two are independent";

    state.LoadingRoutine = platform::GameObject::Create("loader").AddComponent<Loader>().StartCoroutine(Forever());
    EXPECT_TRUE(state.IsLoading());

    // The Bundle field is not assigned here; the unload alone has to turn IsLoaded false.
    state.Bundle->Unload(false);
    EXPECT_FALSE(state.IsLoaded()) << "an unloaded bundle reads as none";
    state.LoadingRoutine = {};
    EXPECT_FALSE(state.IsLoading());
}

}  // namespace
}  // namespace bundles::testing
