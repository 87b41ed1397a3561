/*
 * Loads sounds through the content system, from catalog entry to bundle file to decoded clip. The
 * fixture publishes one good WAV and two bad files; the tests load them by key and look at either
 * the clip or the error text of the finished operation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/WavBytes.h"
#include "content/ContentTest.h"
#include "platform/assets/AudioClip.h"

namespace platform::testing {
namespace {

class AudioContentTest : public ContentTest {
protected:
    AudioContentTest() {
        // The file has 52 bytes: 44 of headers and 8 of samples. Its first 40 end right after the
        // id of the data chunk, before the size, which makes "cut.wav" a truncated file.
        const std::string wav = Pcm16(8000, {0, 16384, -16384, 0});
        AddLocalBundle("sounds", {{"chime.wav", wav}, {"song.ogg", "OggS..."}, {"cut.wav", wav.substr(0, 40)}});
        AddEntry("chime", "audio", "sounds", "chime.wav");
        AddEntry("song", "audio", "sounds", "song.ogg");
        AddEntry("cut", "audio", "sounds", "cut.wav");
        ApplyCatalog();
    }

    // Steps until the operation is done, so callers can read its result or error at once.
    AssetHandle Load(const std::string& key) {
        AssetHandle handle = content.LoadAssetAsync(key, AssetType::Of<AudioClip>());
        StepUntilDone(handle.operation);
        return handle;
    }
};

TEST_F(AudioContentTest, LoadsAWavAsADecodedClip) {
    AssetHandle handle = Load("chime");
    // Stops the test on a failed load, before the result is dereferenced and cast.
    ASSERT_EQ(ErrorOf(handle.operation), "");
    const auto& clip = static_cast<const AudioClip&>(*handle.operation.Result());
    EXPECT_EQ(clip.Name(), "chime");
    EXPECT_EQ(clip.Frequency(), 8000);
    EXPECT_EQ(clip.Samples(), 4);
    EXPECT_THAT(clip.Data(), ::testing::ElementsAre(0.0f, 0.5f, -0.5f, 0.0f));
    content.Release(handle);
}

TEST_F(AudioContentTest, RefusesBytesThatAreNotAReadableWav) {
    const struct {
        const char* key;
        const char* error;
    } cases[] = {
        {"song", "The file 'song.ogg' of the asset 'song' is not a WAV sound that can be decoded: Not a WAV file"},
        {"cut", "The file 'cut.wav' of the asset 'cut' is not a WAV sound that can be decoded: The WAV file is cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_THAT(ErrorOf(Load(c.key).operation), ::testing::HasSubstr(c.error));
    }
}

}  // namespace
}  // namespace platform::testing
