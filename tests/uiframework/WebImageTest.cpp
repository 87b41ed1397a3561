/*
 * Exercises WebImage from URL to screen: a picture is fetched from a loopback server or taken from
 * the cache, decoded, and put on the RawImage of the same object, with the outcome reported
 * through a Task<bool>. The fixture installs the cache, request and image installers in the
 * application container and registers a prefab, and the tests create their images through that
 * container. They start tasks, step frames until these end, then compare textures, request counts
 * and log text. Despite its name, the mock request system really contacts the server, which is why
 * request counts can prove cache hits. The last test uses the request system alone, without an
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "UrlImageFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "uiframework/MockCacheSystem.h"
#include "uiframework/MockCacheSystemInstaller.h"
#include "uiframework/MockWebRequestInstaller.h"
#include "uiframework/MockWebRequestSystem.h"
#include "uiframework/RawImageExtensions.h"
#include "uiframework/WebImage.h"
#include "uiframework/WebImageInstaller.h"

namespace uiframework {
namespace {

class UrlImageWebImageTest : public testing::UrlImageFixture {
protected:
    UrlImageWebImageTest() {
        platform::Container& container = engine().ApplicationContainer();
        container.Install<MockCacheSystemInstaller>();
        container.Install<MockWebRequestInstaller>();
        container.Install<WebImageInstaller>();
        engine().Prefabs().Register("Picture", [](platform::GameObject& root) {
            root.AddComponent<platform::RawImage>();
            root.AddComponent<WebImage>();
        });
    }

    WebImage& NewWebImage() { return engine().ApplicationContainer().InstantiatePrefabForComponent<WebImage>("Picture", nullptr); }
    // Returns a reference to the RawImage's own pointer, so it follows later changes; copy it to
    // compare against an earlier texture. The object must have a RawImage.
    static const std::shared_ptr<platform::Texture2D>& Shown(const WebImage& image) {
        return image.GetComponent<platform::RawImage>()->texture;
    }
    // Runs the task to its end; false when it did not end in time or yielded false.
    bool Await(const platform::Task<bool>& task) {
        // The order matters: Result is read only once the task is done. A task that ended with an
        // exception throws it here instead of yielding false.
        return StepUntil([&] { return task.IsDone(); }) && task.Result();
    }
};

TEST_F(UrlImageWebImageTest, ASecondImageOfAFinishedUrlIsServedFromTheCacheWithATextureOfItsOwn) {
    const std::string url = ServePicture("/cat.png", 40, 20);
    WebImage& first = NewWebImage();
    WebImage& second = NewWebImage();

    ASSERT_TRUE(Await(first.SetImageUri(url)));
    // The first request has ended before this one starts, so its data is already in the cache and
    // the server sees a single request.
    ASSERT_TRUE(Await(second.SetImageUri(url)));

    EXPECT_EQ(server.RequestCount("/cat.png"), 1);
    ASSERT_TRUE(Shown(first) && Shown(second));
    EXPECT_NE(Shown(first), Shown(second)) << "each image decodes its own texture";
    EXPECT_EQ(Shown(second), second.GetTexture());
    EXPECT_EQ(Shown(second)->Width(), 40);
    EXPECT_EQ(Shown(second)->Height(), 20);
}

TEST_F(UrlImageWebImageTest, OverlappingRequestsForOneUrlBothGoToTheNetwork) {
    const std::string url = ServePicture("/dog.png", 8, 8);
    const platform::Task<bool> first = NewWebImage().SetImageUri(url);
    // Started before any frame is stepped for the first task. Requests still in flight are not
    // shared, so the count below is 2, unlike the one request of the test above.
    const platform::Task<bool> second = NewWebImage().SetImageUri(url);

    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    EXPECT_EQ(server.RequestCount("/dog.png"), 2);
}

TEST_F(UrlImageWebImageTest, TheNewestRequestWinsWhenAnOlderOneEndsLater) {
    using namespace std::chrono_literals;
    const std::string slow = ServePicture("/slow.png", 30, 30);
    server.SetDelay("/slow.png", 300ms);
    const std::string fast = ServePicture("/fast.png", 10, 10);
    WebImage& image = NewWebImage();

    const platform::Task<bool> older = image.SetImageUri(slow);
    const platform::Task<bool> newer = image.SetImageUri(fast);
    // Waits on both tasks directly, since Await would give the same false for an overtaken request
    // and for one that never ended.
    ASSERT_TRUE(StepUntil([&] { return older.IsDone() && newer.IsDone(); }));
    EXPECT_TRUE(newer.Result());
    EXPECT_FALSE(older.Result()) << "an overtaken request does not set the picture";
    ASSERT_TRUE(Shown(image));
    EXPECT_EQ(Shown(image)->Width(), 10);
    EXPECT_EQ(image.GetTexture(), Shown(image));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Could not set texture")) << "being overtaken is not an error";
}

TEST_F(UrlImageWebImageTest, AnImageTakesItsContainerAndTextureAlongWhenDestroyed) {
    WebImage& image = NewWebImage();
    ASSERT_TRUE(Await(image.SetImageUri(ServePicture("/gone.png", 4, 4))));
    // A weak pointer watches the texture without keeping it alive; a shared one would make the
    // final check fail.
    const std::weak_ptr<platform::Texture2D> texture = image.GetTexture();
    // Drops the RawImage's share first, so the check turns on whoever else holds the texture, such
    // as the WebImage or its container.
    image.GetComponent<platform::RawImage>()->texture = nullptr;
    platform::Object::Destroy(&image.GetGameObject());
    // Gives the destruction a frame to take effect; image must not be used from here on.
    Step();
    EXPECT_TRUE(texture.expired()) << "the DI container must not keep one container per image ever made";
}

TEST_F(UrlImageWebImageTest, AFailureIsLoggedExactlyKeepsTheOldTextureAndIsNotCached) {
    const std::string good = ServePicture("/good.png", 4, 4);
    // This answer arrives without an HTTP error and fails only when it is decoded, while the
    // teapot has a body but fails by its status.
    server.SetBody("/text", "not a picture");
    server.SetBody("/teapot", "short and stout");
    server.SetStatus("/teapot", 418);
    const struct {
        std::string url;
        std::string path;
        std::string error;
    } cases[] = {
        {server.Url("/missing.png"), "/missing.png", "HTTP 404"},
        {server.Url("/teapot"), "/teapot", "HTTP 418"},
        {server.Url("/text"), "/text", "not a PNG or JPEG picture"},
    };
    WebImage& image = NewWebImage();
    ASSERT_TRUE(Await(image.SetImageUri(good)));
    // A copy, not a reference, so that a failed load that replaced or cleared the texture would be
    // noticed.
    const std::shared_ptr<platform::Texture2D> before = Shown(image);

    for (const auto& [url, path, error] : cases) {
        // Each case must find its own message, not one left by an earlier case.
        log.Clear();
        EXPECT_FALSE(Await(image.SetImageUri(url))) << url;
        // For the first case the whole entry is "Could not set texture:", the URL and "HTTP 404"
        // on three lines. This also shows that Await's false came from a failure and not from
        // running out of time.
        EXPECT_TRUE(LoggedExactly(platform::LogLevel::Error, "Could not set texture:\n" + url + "\n" + error)) << url;
        EXPECT_EQ(Shown(image), before) << url;
        EXPECT_EQ(image.GetTexture(), before) << url;
    }
    // Each HTTP failure was requested once in the loop above, so a second try must raise the count
    // to 2; a cached failure would leave it at 1. The text case is skipped because its download
    // itself succeeded.
    for (const auto& c : cases) {
        if (c.error.starts_with("HTTP")) {
            EXPECT_FALSE(Await(image.SetImageUri(c.url)));
            EXPECT_EQ(server.RequestCount(c.path), 2) << c.url << " was cached although it failed";
        }
    }
}

TEST_F(UrlImageWebImageTest, ATransportFailureCarriesTheTransportsError) {
    WebImage& image = NewWebImage();
    const std::string url = "ftp://127.0.0.1/none.png";  // the client speaks only HTTP(S)
    EXPECT_FALSE(Await(image.SetImageUri(url)));
    const auto entries = log.Entries();
    const std::string prefix = "Could not set texture:\n" + url + "\n";
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const platform::LogEntry& entry) {
        // The wording after the prefix belongs to the transport, so the test asks only that some
        // text follows.
        return entry.level == platform::LogLevel::Error && entry.text.starts_with(prefix) && entry.text.size() > prefix.size();
    }));
    EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST_F(UrlImageWebImageTest, PreservingTheAspectSetsTheWidthFromTheHeight) {
    const std::string url = ServePicture("/wide.png", 400, 200);
    WebImage& image = NewWebImage();
    platform::RectTransform& rect = image.GetRectTransform();
    rect.SetSizeDelta({30.0f, 100.0f});

    // The picture is 400 x 200, an aspect of 2, so the height of 100 stays and the width becomes
    // 100 * 2 = 200, replacing the 30 set above.
    ASSERT_TRUE(Await(image.SetImageUriPreserveAspect(url)));
    EXPECT_EQ(rect.Size().x, 200.0f);
    EXPECT_EQ(rect.Size().y, 100.0f);

    platform::RawImage& raw = *image.GetComponent<platform::RawImage>();
    raw.texture = nullptr;
    rect.SetSizeDelta({30.0f, 100.0f});
    RawImageExtensions::SetWidthBasedOnAspectRatio(raw);
    EXPECT_EQ(rect.Size().x, 30.0f) << "without a texture nothing changes";
}

TEST_F(UrlImageWebImageTest, ATextureWaitsForTheRawImageToAppear) {
    const std::string url = ServePicture("/late.png", 4, 4);
    engine().Prefabs().Register("Bare", [](platform::GameObject& root) { root.AddComponent<WebImage>(); });
    WebImage& image = engine().ApplicationContainer().InstantiatePrefabForComponent<WebImage>("Bare", nullptr);

    const platform::Task<bool> task = image.SetImageUri(url);
    // The texture is available from GetTexture before there is a RawImage to show it, but the task
    // stays open until one is added.
    ASSERT_TRUE(StepUntil([&] { return image.GetTexture() != nullptr; }));
    Step(3);
    EXPECT_FALSE(task.IsDone());
    auto& raw = image.GetGameObject().AddComponent<platform::RawImage>();
    EXPECT_TRUE(Await(task));
    EXPECT_EQ(raw.texture, image.GetTexture());
}

TEST(UrlImageRequest, AnEmptyUrlFailsWithoutARequestAndAMissingCacheFailsTheTask) {
    MockCacheSystem cache;
    MockWebRequestSystem requests;
    // Before Construct there is no cache. Get does not throw by itself: it returns a task that is
    // already done, and the exception comes out when Result is read.
    const platform::Task<WebRequestResult> orphan = requests.Get("http://127.0.0.1:1/x");
    ASSERT_TRUE(orphan.IsDone());
    EXPECT_THROW(orphan.Result(), std::logic_error);

    requests.Construct(cache);
    const platform::Task<WebRequestResult> empty = requests.Get("");
    ASSERT_TRUE(empty.IsDone());
    // An empty URL is an ordinary failure: the task ends normally, and its value carries false and
    // the error text.
    EXPECT_FALSE(empty.Result().Result);
    EXPECT_EQ(empty.Result().Error, "the URL is empty");
}

}  // namespace
}  // namespace uiframework
