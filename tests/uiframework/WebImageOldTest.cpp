/*
 * Drives a WebImageOld component against a loopback HTTP server and local files, and judges it by
 * the texture and alpha of the Image it controls. The fixture builds one object tree and keeps
 * pointers into it; a test then sets a URL, steps engine frames until the expected texture shows,
 * and checks the log or the server's request counts. Downloads are recognised by width alone, so a
 * picture needs a width that differs from the 2-pixel placeholder, the 3-pixel error texture and
 * the other pictures of its test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "UrlImageFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/util/AtomicFile.h"
#include "uiframework/WebImageOld.h"

namespace uiframework {
namespace {

using namespace std::chrono_literals;

class UrlImageOldTest : public testing::UrlImageFixture {
protected:
    // The Image sits on a grandchild, so finding it takes a search below TargetImage. The tree
    // must be complete before WebImageOld is added, because the component already looks for
    // TargetImage while it is being added, as the last test shows.
    UrlImageOldTest() {
        platform::GameObject& root = platform::GameObject::Create("Old");
        platform::GameObject& frame = root.AddChild("TargetImage").AddChild("Frame");
        image = &frame.AddComponent<platform::Image>();
        // An alpha other than 1 tells a fade back to the image's own alpha from a fade to full
        // opacity.
        image->color.a = 0.8f;
        old = &root.AddComponent<WebImageOld>();
        old->PlaceHolderTexture = std::make_shared<platform::Texture2D>("placeholder", 2, 2);
        old->ErrorTexture = std::make_shared<platform::Texture2D>("error", 3, 3);
        old->FadeTime = 0.5f;
    }

    // Steps frames for this much real time, so that late responses arrive.
    void StepFor(std::chrono::milliseconds duration) {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(2ms);
        }
    }
    // Null while the Image has no sprite. The pointer serves to compare identities and owns
    // nothing.
    const platform::Texture2D* ShownTexture() const { return image->sprite ? image->sprite->Texture().get() : nullptr; }
    bool ShowsDownload(int width) const { return ShownTexture() && ShownTexture()->Width() == width; }

    platform::Image* image = nullptr;
    WebImageOld* old = nullptr;
};

TEST_F(UrlImageOldTest, ShowsThePlaceholderThenFadesThePictureIn) {
    const std::string url = ServePicture("/pic.png", 40, 20);
    server.SetDelay("/pic.png", 100ms);  // the placeholder stays up for a few frames
    old->ImageURL = url;
    Step();  // Start
    EXPECT_EQ(old->targetImage.Get(), image) << "the first Image on or below TargetImage";
    EXPECT_EQ(ShownTexture(), old->PlaceHolderTexture.get());

    // StepUntil stops as soon as the download shows, so the alpha can still be checked at the very
    // start of the fade.
    ASSERT_TRUE(StepUntil([&] { return ShowsDownload(40); }));
    EXPECT_EQ(image->sprite->TextureRect(), platform::Rect(0.0f, 0.0f, 40.0f, 20.0f));
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // The counts fit a frame of about 1/60 s: 15 frames are 0.25 s, half of FadeTime, so the alpha
    // should be near half of 0.8; 31 frames pass the end at 0.5 s.
    Step(15);
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 0.6f);
    Step(16);
    EXPECT_EQ(image->color.a, 0.8f) << "the fade ends on the image's own alpha";

    old->SetImageUri(url);  // the same URL: nothing happens
    Step(2);
    EXPECT_EQ(server.RequestCount("/pic.png"), 1);
}

TEST_F(UrlImageOldTest, AFailureShowsTheErrorPictureWithAWarning) {
    old->UseFade = false;
    old->SetImageUri(server.Url("/missing.png"));
    // No frame has been stepped yet, so SetImageUri itself must put up the placeholder.
    EXPECT_EQ(ShownTexture(), old->PlaceHolderTexture.get());
    ASSERT_TRUE(StepUntil([&] { return ShownTexture() == old->ErrorTexture.get(); }));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "HTTP 404"));
    EXPECT_EQ(image->color.a, 0.8f);
}

TEST_F(UrlImageOldTest, LoadsLocalFilePictures) {
    old->UseFade = false;
    const std::filesystem::path picture = folder() / "local.png";
    ASSERT_TRUE(platform::WriteFileAtomically(picture, platform::Texture2D("local", 12, 6).EncodeToPNG()));
    old->SetImageUri("file://" + picture.string());
    ASSERT_TRUE(StepUntil([&] { return ShowsDownload(12); }));

    old->SetImageUri("file://" + (folder() / "absent.png").string());
    ASSERT_TRUE(StepUntil([&] { return ShownTexture() == old->ErrorTexture.get(); }));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "cannot read the file"));
}

TEST_F(UrlImageOldTest, ANewUrlOrAResetCutsShortTheLoadInFlight) {
    const std::string slow = ServePicture("/slow.png", 40, 20);
    server.SetDelay("/slow.png", 200ms);
    const std::string fast = ServePicture("/fast.png", 10, 10);
    old->UseFade = false;

    old->SetImageUri(slow);
    old->SetImageUri(fast);
    ASSERT_TRUE(StepUntil([&] { return ShowsDownload(10); }));
    // Well beyond the 200 ms delay, so the slow answer would have had time to show.
    StepFor(500ms);
    EXPECT_TRUE(ShowsDownload(10)) << "the superseded slow picture replaced the newer one";

    old->SetImageUri(slow);
    old->SetImageUri("");  // back to the placeholder
    EXPECT_EQ(ShownTexture(), old->PlaceHolderTexture.get());
    StepFor(500ms);
    EXPECT_EQ(ShownTexture(), old->PlaceHolderTexture.get()) << "a reset must stop the load in flight";
    // Both slow requests did reach the server, so the checks above hold because the results were
    // dropped, not because nothing was sent.
    EXPECT_EQ(server.RequestCount("/slow.png"), 2);
}

TEST_F(UrlImageOldTest, WithoutATargetImageChildItSaysSo) {
    platform::GameObject& lonely = platform::GameObject::Create("Lonely");
    // An Image under a child of another name must not be accepted as the target.
    lonely.AddChild("Picture").AddComponent<platform::Image>();
    WebImageOld& broken = lonely.AddComponent<WebImageOld>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "needs a direct child \"TargetImage\""));
    broken.SetImageUri(server.Url("/any.png"));
    Step();
    EXPECT_EQ(server.RequestCount("/any.png"), 0);
}

}  // namespace
}  // namespace uiframework
