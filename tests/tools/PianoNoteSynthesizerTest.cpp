/*
 * Checks the synthesizer that turns a JSON note into the sound of a struck string. The loudness
 * test sends a note the whole way, through parsing, synthesis to WAV bytes and decoding, and
 * measures peaks in stretches of the clip. The pitch test looks at the raw 16-bit samples instead,
 * and the last test stops at parsing, where bad notes must throw a PackError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "SampleLevels.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/util/Json.h"
#include "tools/content-packer/ContentPacker.h"
#include "tools/content-packer/PianoNote.h"

namespace tools {
namespace {

using platform::Json;
using testing::Peak;

std::shared_ptr<platform::AudioClip> Decode(const std::string& note) {
    return platform::WavDecoder::Decode(PianoNoteSynthesizer::Synthesize(PianoNote::Parse(platform::ParseJson(note))), "piano");
}

TEST(PianoNoteSynthesizerTest, StrikesAtOnceThenDiesAwayToSilence) {
    const auto clip = Decode(R"({"frequency": 261.63, "seconds": 1.5, "volume": 0.6, "decay": 0.5})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    // 1.5 s at 44100 samples a second.
    ASSERT_EQ(clip->Samples(), 66150);
    const std::span<const float> data = clip->Data();
    EXPECT_LT(std::abs(data[0]), 0.01f);  // no click at the start
    // The attack is short: the loudest stretch is in the first tenth of a second, near the volume.
    const float first = Peak(data.subspan(0, 4410));
    EXPECT_GT(first, 0.3f);
    EXPECT_LE(first, 0.6f + 1e-4f);
    // Then it decays: each later half second is quieter than the one before, and the end is silent.
    const float middle = Peak(data.subspan(22050, 22050));
    const float late = Peak(data.subspan(44100, 21000));
    EXPECT_LT(middle, first * 0.6f);
    EXPECT_LT(late, middle);
    EXPECT_LT(std::abs(data.back()), 0.001f);
}

TEST(PianoNoteSynthesizerTest, SoundsAtItsPitchAndTheSameEachTime) {
    const PianoNote note = PianoNote::Parse(platform::ParseJson(R"({"frequency": 440, "seconds": 0.5})"));
    EXPECT_EQ(PianoNoteSynthesizer::Synthesize(note), PianoNoteSynthesizer::Synthesize(note));
    // The note gave neither volume nor decay, so these are the defaults.
    EXPECT_DOUBLE_EQ(note.volume, 0.6);
    EXPECT_DOUBLE_EQ(note.decay, 0.8);
    // The fundamental leads: the wave's period, found by autocorrelation, is 44100 / 440 samples.
    const std::vector<int16_t> samples = PianoNoteSynthesizer::Render(note);
    int bestLag = 0;
    double best = -1e300;
    // The sum is largest when the shifted wave lines up with itself, here near lag 100.2. Lags
    // stop at 139 because two periods, about 200, would line up as well. The highest index read is
    // 9999 + 139 = 10138, well inside the 22050 samples of half a second.
    for (int lag = 60; lag < 140; ++lag) {
        double sum = 0.0;
        for (size_t i = 2000; i < 10000; ++i) sum += static_cast<double>(samples[i]) * samples[i + lag];
        if (sum > best) best = sum, bestLag = lag;
    }
    EXPECT_NEAR(bestLag, 44100.0 / 440.0, 1.0);
}

TEST(PianoNoteSynthesizerTest, RefusesWhatIsNotANote) {
    // Each row pairs an input with a fragment its error must contain. A missing frequency or
    // length is reported as 0, so it fails the range check rather than a check of its own.
    const char* cases[][2] = {
        {R"([440, 1])", "is not an object"},
        {R"({"frequency": 440})", "lasts 0 s"},
        {R"({"seconds": 1})", "frequency 0 is not within"},
        {R"({"frequency": 9000, "seconds": 1})", "frequency 9000 is not within"},
        {R"({"frequency": 440, "seconds": 11})", "lasts 11 s"},
        {R"({"frequency": 440, "seconds": 1, "volume": 2})", "volume 2 is not within"},
        {R"({"frequency": 440, "seconds": 1, "decay": 0})", "decay 0 s is not within"},
        {R"({"frequency": "A", "seconds": 1})", "frequency \"A\" is not a number"},
        {R"({"frequency": 440, "seconds": 1, "pedal": true})", "unknown field 'pedal'"},
    };
    for (const auto& [text, error] : cases) {
        try {
            PianoNote::Parse(platform::ParseJson(text));
            // Parse returned instead of throwing. The failure is recorded and the loop goes on, so
            // one run shows every row that was accepted.
            ADD_FAILURE() << text << " was taken";
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << text << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace tools
