/*
 * Runs picture files through a real read queue and checks the state, the texture and the callbacks
 * that each read ends with. A test builds a request, adds it to the queue and steps frames until
 * it completes; the callbacks then fill `loaded` or raise `failures`. The last test skips the
 * queue and calls the byte conversion directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RequestManagerTest.h"
#include "bundles/ReadTextureRequest.h"
#include "platform/assets/Texture2D.h"

namespace bundles::testing {
namespace {

using State = AssetRequest::State;

class ReadTextureRequestTest : public RequestManagerTest {
protected:
    // The limit of 1 makes reads run one after the other, which the test of the freed place
    // depends on.
    ReadTextureRequestTest() : queue(AddManager(1).ReadQueue()) {}

    // Both callbacks write to the fixture's members, so a request must not complete after the
    // fixture is gone.
    std::shared_ptr<ReadTextureRequest> Read(const std::string& path) {
        return std::make_shared<ReadTextureRequest>(
            logger, path, [this](std::shared_ptr<platform::Texture2D> texture) { loaded = std::move(texture); }, [this] { ++failures; });
    }

    static std::string Png(int width, int height) { return platform::Texture2D("picture", width, height).EncodeToPNG(); }

    // A failed decode is reported at Info level, so a search among Error lines would miss it.
    bool LoggedAnError() const { return logs->Logged(logger::Level::Info, "[LoadTextureRequest] Error: "); }

    AssetQueue& queue;
    std::shared_ptr<platform::Texture2D> loaded;
    int failures = 0;
};

TEST_F(ReadTextureRequestTest, APictureFileBecomesATexture) {
    WriteFile(PathOf("picture.png"), Png(4, 3));
    auto request = Read(PathOf("picture.png"));
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));

    EXPECT_EQ(request->CurrentState(), State::Successful);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 4);
    EXPECT_EQ(loaded->Height(), 3);
    EXPECT_EQ(request->Texture(), loaded);
    EXPECT_EQ(failures, 0);
}

TEST_F(ReadTextureRequestTest, AMissingFileFailsAtOnceAndFreesItsPlace) {
    auto missing = Read(PathOf("missing.png"));
    auto next = Read(PathOf("missing-too.png"));
    queue.Add(missing);
    queue.Add(next);
    // One frame starts the first read and sees it fail. The place is free again by then, yet
    // `failures` is 1 and not 2, so a freed place is not refilled within the same frame.
    Step();
    EXPECT_EQ(missing->CurrentState(), State::Failed);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(queue.RunningCount(), 0u);
    Step();
    EXPECT_EQ(next->CurrentState(), State::Failed) << "the next read started in the following frame";
    EXPECT_FALSE(LoggedAnError());
}

TEST_F(ReadTextureRequestTest, BytesThatAreNoPictureFailWithAnInfoLine) {
    WriteFile(PathOf("broken.png"), "not a picture");
    auto request = Read(PathOf("broken.png"));
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));
    EXPECT_EQ(request->CurrentState(), State::Failed);
    EXPECT_EQ(failures, 1);
    // The line names the path, which tells an undecodable file apart from the missing one, where
    // no such line is logged.
    EXPECT_TRUE(logs->Logged(logger::Level::Info, "[LoadTextureRequest] Error: Could not load " + PathOf("broken.png") + ". "));
}

TEST_F(ReadTextureRequestTest, APictureLessThanTwoPixelsHighFailsSilently) {
    // An 8 x 1 picture is a valid PNG that decodes, so this failure comes from the height of 1
    // alone. It still counts as a failure for the caller, but leaves no line in the log.
    WriteFile(PathOf("line.png"), Png(8, 1));
    auto request = Read(PathOf("line.png"));
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));
    EXPECT_EQ(request->CurrentState(), State::Failed);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(LoggedAnError());
}

TEST_F(ReadTextureRequestTest, ConvertToTextureDecodesPicturesAndWarnsOnOtherBytes) {
    const auto request = Read(PathOf("any.png"));
    const std::shared_ptr<platform::Texture2D> texture = request->ConvertToTexture(Png(2, 5));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Height(), 5);
    // Undecodable bytes give null and a Warning instead of an exception, so a caller has to test
    // the result.
    EXPECT_EQ(request->ConvertToTexture("garbage"), nullptr);
    EXPECT_TRUE(logs->Logged(logger::Level::Warning, "[LoadTextureRequest] Cant convert bytes to array: "));
}

}  // namespace
}  // namespace bundles::testing
