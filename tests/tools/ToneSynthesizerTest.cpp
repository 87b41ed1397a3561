/*
 * Checks the synthesizer that turns a JSON tone, a wave shape with a volume and a list of
 * [frequency, seconds] notes, into WAV bytes. The sound tests decode those bytes again and measure
 * the samples, so parsing, synthesis and the WAV format are covered together. The last test goes
 * no further than parsing and matches the text of each PackError.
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
#include "tools/content-packer/Tone.h"
#include "tools/content-packer/ToneSynthesizer.h"

namespace tools {
namespace {

using platform::Json;
using testing::Peak;

std::shared_ptr<platform::AudioClip> Decode(const std::string& tone) {
    return platform::WavDecoder::Decode(ToneSynthesizer::Synthesize(Tone::Parse(platform::ParseJson(tone))), "tone");
}

TEST(ToneSynthesizerTest, NotesFollowEachOtherAtTheVolumeWithRestsSilent) {
    const auto clip = Decode(R"({"wave": "sine", "volume": 0.5, "notes": [[440, 0.1], [0, 0.05], [880, 0.1]]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    // At 44100 samples a second 0.1 s is 4410 samples and 0.05 s is 2205, so the rest starts at
    // 4410 and the last note at 6615.
    ASSERT_EQ(clip->Samples(), 4410 + 2205 + 4410);
    const std::span<const float> data = clip->Data();
    EXPECT_NEAR(Peak(data.subspan(0, 4410)), 0.5f, 0.005f);
    // A frequency of 0 is a rest. It must be exactly zero, unlike the notes, whose peaks get a
    // tolerance.
    EXPECT_EQ(Peak(data.subspan(4410, 2205)), 0.0f);
    EXPECT_NEAR(Peak(data.subspan(6615)), 0.5f, 0.005f);
    // Faded in and out: the first and last samples of a note are near silence, so nothing clicks.
    for (const size_t at : {size_t{0}, size_t{4409}, size_t{6615}, data.size() - 1}) EXPECT_LT(std::abs(data[at]), 0.01f) << at;
    // One period of 440 Hz is about 100 samples: the sine crosses zero about 88 times in the note.
    int crossings = 0;
    // Counts sign changes between neighbouring samples, over 2000 samples from inside the first
    // note and away from its fades.
    for (size_t i = 1000; i < 3000; ++i) crossings += (data[i - 1] < 0.0f) != (data[i] < 0.0f);
    // Two crossings per period give 2000 * 2 * 440 / 44100 = 39.9, which integer division cuts to
    // 39. The tolerance of 1 therefore accepts 38 to 40.
    EXPECT_NEAR(crossings, 2000 * 2 * 440 / 44100, 1);
}

TEST(ToneSynthesizerTest, EveryWaveReachesItsVolumeAndSoundsTheSameEachTime) {
    for (const char* wave : {"sine", "square", "triangle", "noise"}) {
        const std::string tone = std::string(R"({"wave": ")") + wave + R"(", "volume": 0.8, "notes": [[1000, 0.2]]})";
        const Tone parsed = Tone::Parse(platform::ParseJson(tone));
        // This matters most for noise: its samples must come out the same on each run, or packing
        // the same tone twice would give different files.
        EXPECT_EQ(ToneSynthesizer::Synthesize(parsed), ToneSynthesizer::Synthesize(parsed)) << wave;
        const auto clip = Decode(tone);
        ASSERT_NE(clip, nullptr) << wave;
        EXPECT_EQ(clip->Samples(), 8820) << wave;
        EXPECT_LE(Peak(clip->Data()), 0.8f + 1e-4f) << wave;
        EXPECT_GT(Peak(clip->Data()), 0.7f) << wave;
    }
    // A tone that names no wave is a sine.
    EXPECT_EQ(Tone::Parse(platform::ParseJson(R"({"notes": [[440, 1]]})")).wave, Waveform::Sine);
}

TEST(ToneSynthesizerTest, BadTonesAreRefusedSayingWhatIsWrong) {
    struct Case {
        const char* tone;
        const char* error;
    };
    // Each error is a fragment of the full message. Notes are numbered from 0, so 'note 1' is the
    // second. The four notes of 8 s are each within the 10 s limit but add up to 32 s, over the 30
    // s allowed for the whole tone. A misspelt field such as 'volum' is refused instead of being
    // ignored, which would leave the default volume in use unnoticed.
    const Case cases[] = {
        {R"("beep")", "not an object"},
        {R"({"wave": "saw", "notes": [[440, 1]]})", "not one of sine, square, triangle, noise"},
        {R"({"wave": 3, "notes": [[440, 1]]})", "not one of"},
        {R"({"volume": 0, "notes": [[440, 1]]})", "volume 0 is not within 0..1"},
        {R"({"volume": 1.5, "notes": [[440, 1]]})", "not within 0..1"},
        {R"({"volume": "loud", "notes": [[440, 1]]})", "is not a number"},
        {R"({"wave": "sine"})", "no list of notes"},
        {R"({"notes": []})", "no list of notes"},
        {R"({"notes": [[440]]})", "note 0 is [440], not [frequency, seconds]"},
        {R"({"notes": [[440, 0.1], "a"]})", "note 1"},
        {R"({"notes": [[-1, 0.1]]})", "frequency -1"},
        {R"({"notes": [[30000, 0.1]]})", "not within 0..20000 Hz"},
        {R"({"notes": [[440, 0]]})", "lasts 0 s"},
        {R"({"notes": [[440, "long"]]})", "is not a number"},
        {R"({"notes": [[440, 11]]})", "at most 10 s"},
        {R"({"notes": [[440, 8], [440, 8], [440, 8], [440, 8]]})", "longer than 30 s"},
        {R"({"notes": [[440, 1]], "volum": 0.5})", "unknown field 'volum'"},
    };
    for (const Case& c : cases) {
        try {
            Tone::Parse(platform::ParseJson(c.tone));
            ADD_FAILURE() << "parsed " << c.tone;
        } catch (const PackError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.tone << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace tools
