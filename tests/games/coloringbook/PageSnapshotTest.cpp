/*
 * Writes a painted page to disk through SnapshotWriter and reads the files back, to check their
 * contents, what a failed write leaves behind and that a snapshot is cut off from later painting.
 * The fixture paints a red disc and makes an outline picture, and Snapshot() bundles the page's
 * current tiles with the outline and both target paths. A test must wait for the writer, by
 * WaitIdle or by destroying it, before it reads a file.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "games/coloringbook/canvas/PageSnapshot.h"
#include "games/coloringbook/canvas/PaintPage.h"
#include "games/coloringbook/canvas/PaintStroke.h"
#include "games/coloringbook/canvas/SnapshotWriter.h"
#include "platform/assets/Texture2D.h"
#include "platform/util/AtomicFile.h"

namespace games::coloringbook {
namespace {

namespace fs = std::filesystem;

// The folder name holds the process id, so test processes running at once do not share files. It
// is cleared before and after each test.
class PageSnapshotTest : public ::testing::Test {
protected:
    PageSnapshotTest() : folder_(fs::temp_directory_path() / ("coloring-snapshot-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        // A red disc of radius 150 around (100, 150).
        PaintStroke(page_, std::make_shared<PaintBrush>("wide", BrushKind::Solid, 0.5f, 1.0f, 1.0f, 0.25f), {1, 0, 0, 1}, nullptr,
                    {100, 150})
            .LineTo({100, 150});
        // The outline is opaque black at x 360..399, clear of the disc, which ends near x 250.
        outline_ = std::make_shared<platform::Texture2D>("outline", 400, 300);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 40; ++x) outline_->SetPixel(360 + x, y, {0, 0, 0, 1});
        }
    }
    ~PageSnapshotTest() override { fs::remove_all(folder_); }

    PageSnapshot Snapshot() const {
        return {page_.Layer().Tiles(),
                page_.Width(),
                page_.Height(),
                outline_,
                PageSnapshot::JpegPathOf(folder_, "pack_1"),
                PageSnapshot::ThumbnailPathOf(folder_, "pack_1")};
    }
    // Gives null when the file cannot be read, so callers assert on the result before using it.
    static std::shared_ptr<platform::Texture2D> Read(const fs::path& file) {
        const auto bytes = platform::ReadWholeFile(file);
        return bytes ? platform::Texture2D::Decode(*bytes, "read") : nullptr;
    }

    fs::path folder_;
    // Built with no start picture and no regions, before the constructor's body paints on it.
    PaintPage page_{400, 300, nullptr, nullptr};
    std::shared_ptr<platform::Texture2D> outline_;
};

TEST_F(PageSnapshotTest, TheWriterLeavesTheJpegOfThePageAndItsThumbnailWithTheOutline) {
    {
        SnapshotWriter writer;
        writer.Write(Snapshot());
    }  // the writer finishes before it goes
    const auto jpeg = Read(folder_ / "Saves" / "pack_1.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->Width(), 400);
    // JPEG is lossy, so the colours are compared with a margin. The PNG below is compared exactly.
    EXPECT_GT(jpeg->GetPixel(100, 150).r, 0.95f);
    EXPECT_LT(jpeg->GetPixel(100, 150).g, 0.05f);
    EXPECT_GT(jpeg->GetPixel(380, 150).g, 0.95f) << "the painting alone, without the outline";

    const auto thumbnail = Read(folder_ / "icons" / "pack_1.png");
    ASSERT_NE(thumbnail, nullptr);
    // The thumbnail is 1.1 times the page: 400 x 300 becomes 440 x 330, and page point (100, 150)
    // lands on (110, 165). The outline's band moves to x 396..439.
    EXPECT_EQ(thumbnail->Width(), 440);
    EXPECT_EQ(thumbnail->Height(), 330);
    EXPECT_EQ(thumbnail->GetPixel(110, 165), (platform::Color{1, 0, 0, 1})) << "the stroke";
    EXPECT_EQ(thumbnail->GetPixel(330, 165), (platform::Color{1, 1, 1, 1})) << "the unpainted page";
    EXPECT_EQ(thumbnail->GetPixel(430, 165), (platform::Color{0, 0, 0, 1})) << "the outline on top";
}

TEST_F(PageSnapshotTest, AWriteThatFailsLeavesThePreviousSnapshotWhole) {
    SnapshotWriter writer;
    writer.Write(Snapshot());
    writer.WaitIdle();
    const auto before = platform::ReadWholeFile(folder_ / "Saves" / "pack_1.jpg");
    ASSERT_TRUE(before);

    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directories(folder_ / "Saves" / "pack_1.jpg.tmp" / "blocked");
    // The added blue disc makes the page differ from the saved one, so a second write that
    // succeeded would change the file's bytes.
    PaintStroke(page_, std::make_shared<PaintBrush>("wide", BrushKind::Solid, 1.0f, 1.0f, 1.0f, 0.25f), {0, 0, 1, 1}, nullptr, {300, 150})
        .LineTo({300, 150});
    writer.Write(Snapshot());
    writer.WaitIdle();
    EXPECT_EQ(platform::ReadWholeFile(folder_ / "Saves" / "pack_1.jpg"), before);
}

TEST_F(PageSnapshotTest, ASnapshotKeepsThePageAsItWasWhenTaken) {
    const PageSnapshot snapshot = Snapshot();
    PaintStroke(page_, std::make_shared<PaintBrush>("wide", BrushKind::Solid, 1.0f, 1.0f, 1.0f, 0.25f), {0, 0, 1, 1}, nullptr, {100, 150})
        .LineTo({100, 150});
    const std::vector<uint8_t> pixels = FlattenTiles(snapshot.tiles, snapshot.width, snapshot.height);
    // Four bytes per pixel, row after row: (150 x 400 + 100) x 4 = 240400.
    const uint8_t* p = pixels.data() + (150 * 400 + 100) * 4;
    // Red is still full and blue is still 0, though the page itself is blue here by now.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
}

}  // namespace
}  // namespace games::coloringbook
