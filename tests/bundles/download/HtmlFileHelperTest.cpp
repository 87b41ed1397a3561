/*
 * Checks how a game name becomes the path of its zip under the persistent data folder, and how a
 * checksum is read out of a file name. The tests call static functions, so what ties their steps
 * together is the disk and the recorded log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DownloadTest.h"
#include "bundles/HtmlFileHelper.h"

namespace bundles::testing {
namespace {

class HtmlFileHelperTest : public DownloadTest {};

TEST_F(HtmlFileHelperTest, TheZipPathDropsBlanksAndItsFolderIsCreated) {
    const std::string folder = engine().Folders().PersistentDataPath() + "/html5_games";
    // The folder has to be absent here, so that its presence at the end can be put down to the
    // path calls.
    ASSERT_FALSE(Exists(folder));
    EXPECT_EQ(HtmlFileHelper::LocalPath(), folder);
    EXPECT_EQ(HtmlFileHelper::GetZipLocalPath("Big Space Race "), folder + "/BigSpaceRace.zip");
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    EXPECT_FALSE(HtmlFileHelper::IsDownloaded("Big Space Race"));
    WriteFile(folder + "/BigSpaceRace.zip", "zip");
    EXPECT_TRUE(HtmlFileHelper::IsDownloaded("Big Space Race"));
}

TEST_F(HtmlFileHelperTest, TheCrcIsTheNumberBetweenTheEncodedBrackets) {
    // 3735928559 is above 2147483647, the largest signed 32-bit number, so the result must not
    // pass through a 32-bit int.
    EXPECT_EQ(HtmlFileHelper::GetCRCFromFileName("race%5B3735928559%5D.zip", logger), 3735928559);
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Error, "3735928559"));

    // 0 stands for "no checksum": it comes back both when the brackets are absent and when the
    // text between them is not decimal.
    EXPECT_EQ(HtmlFileHelper::GetCRCFromFileName("race.zip", logger), 0);
    EXPECT_EQ(HtmlFileHelper::GetCRCFromFileName("race%5Bcafe%5D.zip", logger), 0);
    EXPECT_TRUE(logs->Logged(logger::Level::Error, "\"cafe\" is not a decimal number"));
}

}  // namespace
}  // namespace bundles::testing
