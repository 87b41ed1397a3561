/*
 * Checks the plain value holders that describe a device, its quality options and its folders. The
 * setters share one pattern: a value outside the accepted set is logged and dropped, and the
 * getter goes on giving the last accepted one. The tests therefore set a good value first, then
 * bad ones, and compare both the getter and the number of log lines. The device presets are
 * checked for agreement between their own fields, not for exact figures.
 */
#include "platform/services/ApplicationFolders.h"
#include "platform/services/DeviceProfile.h"
#include "platform/services/QualitySettings.h"

#include "platform/util/EngineLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(ServicesDeviceProfileTest, AspectRatioIsLongOverShortAndZeroForAnEmptyScreen) {
    DeviceProfile device;
    struct Case {
        int width;
        int height;
        float ratio;
    };
    // Both ways round, 2400 and 1080 give about 2.22, so turning the device does not change the
    // ratio. A side of 0 or less gives 0 instead of a division by zero or a negative ratio.
    const Case cases[] = {
        {2400, 1080, 2400.0f / 1080.0f}, {1080, 2400, 2400.0f / 1080.0f}, {512, 512, 1.0f}, {0, 720, 0.0f}, {1280, -1, 0.0f}};
    for (const Case& c : cases) {
        device.screenWidth = c.width;
        device.screenHeight = c.height;
        EXPECT_FLOAT_EQ(device.AspectRatio(), c.ratio) << c.width << "x" << c.height;
    }
}

TEST(ServicesDeviceProfileTest, PresetsAreConsistentDevices) {
    const std::pair<const char*, DeviceProfile> presets[] = {{"Desktop", DeviceProfile::Desktop()},
                                                             {"Phone", DeviceProfile::Phone()},
                                                             {"Tablet", DeviceProfile::Tablet()},
                                                             {"LowEnd", DeviceProfile::LowEnd()}};
    for (const auto& [name, device] : presets) {
        SCOPED_TRACE(name);
        const Rect screen(0.0f, 0.0f, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight));
        // IsLandscape answers from the orientation field, not from the size, so a preset has to
        // set the two in agreement. Changing only one of them breaks this check.
        EXPECT_EQ(device.IsLandscape(), device.screenWidth > device.screenHeight);
        EXPECT_GE(device.safeArea.x, 0.0f);
        EXPECT_GE(device.safeArea.y, 0.0f);
        EXPECT_LE(device.safeArea.Max().x, screen.Max().x);
        EXPECT_LE(device.safeArea.Max().y, screen.Max().y);
        // A safe area without width or height would pass the four edge checks above, so its area
        // is tested as well.
        EXPECT_GT(device.safeArea.width * device.safeArea.height, 0.0f);
        EXPECT_LT(device.graphicsMemoryMB, device.systemMemoryMB);
    }
    // The phone's notch must leave a visible inset.
    const DeviceProfile phone = DeviceProfile::Phone();
    EXPECT_LT(phone.safeArea.width, static_cast<float>(phone.screenWidth));
}

TEST(ServicesDeviceProfileTest, OnlyLandscapeOrientationsAreLandscape) {
    // The screen size is left alone while the orientation changes, which shows that the answer
    // depends on the orientation alone. Unknown counts as not landscape.
    DeviceProfile device;
    for (auto [orientation, landscape] :
         {std::pair{ScreenOrientation::Unknown, false}, std::pair{ScreenOrientation::Portrait, false},
          std::pair{ScreenOrientation::PortraitUpsideDown, false}, std::pair{ScreenOrientation::LandscapeLeft, true},
          std::pair{ScreenOrientation::LandscapeRight, true}}) {
        device.orientation = orientation;
        EXPECT_EQ(device.IsLandscape(), landscape) << static_cast<int>(orientation);
    }
}

TEST(ServicesQualitySettingsTest, RefusedValuesWarnAndKeepTheSetting) {
    QualitySettings quality;
    LogCapture log;
    for (int samples : {0, 2, 4, 8}) {
        quality.SetAntiAliasing(samples);
        EXPECT_EQ(quality.AntiAliasing(), samples);
    }
    // The loop above ended on 8, so 8 is what must remain after these four refusals.
    for (int samples : {1, 3, 16, -2}) quality.SetAntiAliasing(samples);
    EXPECT_EQ(quality.AntiAliasing(), 8);

    quality.SetTargetFrameRate(30);
    quality.SetTargetFrameRate(0);
    quality.SetTargetFrameRate(-5);
    EXPECT_EQ(quality.TargetFrameRate(), 30);
    // The platform default is -1, a negative number that is accepted although -5 was refused just
    // above.
    quality.SetTargetFrameRate(QualitySettings::PlatformDefaultFrameRate);
    EXPECT_EQ(quality.TargetFrameRate(), -1);

    quality.SetShaderMaximumLOD(200);
    quality.SetShaderMaximumLOD(-1);
    EXPECT_EQ(quality.ShaderMaximumLOD(), 200);
    // Zero is a valid limit here, unlike for the frame rate.
    quality.SetShaderMaximumLOD(0);
    EXPECT_EQ(quality.ShaderMaximumLOD(), 0);

    // Four sample counts, the frame rates 0 and -5, and the shader limit -1 make 7. The exact
    // count also shows that the accepted values did not warn.
    EXPECT_EQ(log.Count(LogLevel::Warning), 7u);
}

TEST(ServicesQualitySettingsTest, WarmUpCallsAreCounted) {
    QualitySettings quality;
    EXPECT_EQ(quality.ShaderWarmUpCount(), 0);
    quality.WarmUpShaders();
    quality.WarmUpShaders();
    EXPECT_EQ(quality.ShaderWarmUpCount(), 2);
}

TEST(ServicesApplicationFoldersTest, DefaultsSitUnderTheCurrentAndTempFolders) {
    const ApplicationFolders folders;
    EXPECT_EQ(fs::path(folders.PersistentDataPath()), fs::current_path() / "PersistentData");
    EXPECT_EQ(fs::path(folders.StreamingAssetsPath()), fs::current_path() / "StreamingAssets");
    // Only the parent is compared, which leaves the name of the cache folder open.
    EXPECT_EQ(fs::path(folders.TemporaryCachePath()).parent_path(), fs::temp_directory_path());
}

TEST(ServicesApplicationFoldersTest, SetPathsDropTrailingSlashesAndRefuseEmptyOnes) {
    ApplicationFolders folders;
    folders.SetPersistentDataPath("/data/user/files//");
    // Callers append "/..." themselves, so a stored "/data/user/files//" would produce three
    // slashes in a row.
    EXPECT_EQ(folders.PersistentDataPath() + "/Games/pet/save.json", "/data/user/files/Games/pet/save.json");
    folders.SetStreamingAssetsPath("assets");
    EXPECT_EQ(folders.StreamingAssetsPath(), "assets");
    // The root is the exception to the trimming: without its only slash the path would be empty.
    folders.SetStreamingAssetsPath("/");
    EXPECT_EQ(folders.StreamingAssetsPath(), "/");

    LogCapture log;
    folders.SetPersistentDataPath("");
    folders.SetStreamingAssetsPath("");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // The refused empty paths leave the trimmed values from above in place.
    EXPECT_EQ(folders.PersistentDataPath(), "/data/user/files");
    EXPECT_EQ(folders.StreamingAssetsPath(), "/");
}

}  // namespace
}  // namespace platform
