/*
 * Follows a resource handle from its bundle label, asset name and path to the asset itself. The
 * handle has the manager load the path under the label and then fetches the result by name, so the
 * tests cover a first load, a repeated one and the failures on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "BundleTest.h"
#include "bundles/BundleSystemException.h"
#include "bundles/ResourceAsset.h"
#include "platform/content/ContentError.h"

namespace bundles::testing {
namespace {

// In these tests the path is the catalog address ("PictureRef"), while the name is the key the
// asset is stored under ("Framed").
ResourceAsset Handle(std::string bundle, std::string name, std::string path) {
    ResourceInfo info;
    info.SetAssetBundleName(std::move(bundle));
    info.SetAssetName(std::move(name));
    info.SetAssetPath(std::move(path));
    ResourceAsset asset;
    asset.SetInfo(std::move(info));
    return asset;
}

using BundleResourceAsset = ContentBundleTest;

TEST_F(BundleResourceAsset, LoadsThenFetchesTheNamedAsset) {
    std::shared_ptr<TextureReference> framed = Run(Handle("Pictures", "Framed", "PictureRef").Asset<TextureReference>(Manager()));
    ASSERT_NE(framed, nullptr);
    ASSERT_NE(framed->Texture(), nullptr);
    EXPECT_EQ(framed->Texture()->Width(), 2);

    EXPECT_EQ(Run(Handle("Pictures", "Framed", "PictureRef").Asset<TextureReference>(Manager())), framed)
        << "an asset loaded already under the label and name is the one handed out";
}

TEST_F(BundleResourceAsset, FailsWhenTheAssetCannotBeLoaded) {
    EXPECT_EQ(ErrorOf<BundleSystemException>(Handle("Nope", "Framed", "PictureRef").Asset<TextureReference>(Manager())),
              "Bundle Config not found :Nope");
    // ErrorOf returns a text starting with "<" when no error or one of another type came, so this
    // accepts any ContentError message.
    EXPECT_FALSE(
        ErrorOf<platform::ContentError>(Handle("Pictures", "Framed", "Missing").Asset<TextureReference>(Manager())).starts_with("<"));
    // The failed load must have left nothing stored under the name.
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextureReference>("Pictures", "Framed")),
              "Asset Pictures/Framed is not loaded");
}

}  // namespace
}  // namespace bundles::testing
