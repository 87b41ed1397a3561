/*
 * Checks the player's two audio stages by exact sample values: the mixer that turns a frame's
 * voices into interleaved stereo, and the ring buffer that hands samples from one thread to
 * another. The mixer keeps state between calls, namely the fraction of a sample left over and each
 * playback's position, so the order of Mix calls within a test matters. The ring buffer is tested
 * first alone at its limits, then with a writer and a reader running at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "player/AudioRingBuffer.h"
#include "player/VoiceMixer.h"

namespace {

using player::AudioRingBuffer;
using player::VoiceMixer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;

// A power of two, so sample times are exact in float.
constexpr int kRate = 1024;
constexpr float kOneSample = 1.0f / kRate;

// Samples are interleaved: with two channels, six values make three stereo samples.
std::shared_ptr<const platform::AudioClip> Clip(std::vector<float> samples, int channels = 1, int frequency = kRate) {
    return std::make_shared<platform::AudioClip>("clip", channels, frequency, std::move(samples));
}

// The mixer follows a sound by its playbackId, so voices that play side by side need different
// ids.
platform::AudioVoice Voice(std::shared_ptr<const platform::AudioClip> clip, uint64_t playbackId = 1) {
    platform::AudioVoice voice;
    voice.clip = std::move(clip);
    voice.playbackId = playbackId;
    return voice;
}

class VoiceMixerTest : public ::testing::Test {
protected:
    // Returns a copy, so a result does not depend on what later Mix calls do with the mixer's
    // output.
    std::vector<float> Mix(float seconds, std::vector<platform::AudioVoice> voices) {
        platform::AudioFrame frame;
        frame.deltaTime = seconds;
        frame.voices = voices;
        const auto out = mixer_.Mix(frame);
        return {out.begin(), out.end()};
    }
    // The left channel of interleaved stereo.
    static std::vector<float> Left(const std::vector<float>& stereo) {
        std::vector<float> left;
        for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        return left;
    }

    // Made anew for each test, so no position or fraction passes from one test to the next.
    VoiceMixer mixer_{kRate};
};

TEST_F(VoiceMixerTest, FramesGetTheirTimesWorthOfSamplesWithFractionsCarried) {
    // Sizes count floats, two per stereo sample. The carried 0.6 plus 1.6 gives 2.2, so two
    // samples and 0.2 carried; then 1.8 gives one.
    EXPECT_EQ(Mix(1.6f * kOneSample, {}).size(), 2u) << "one stereo sample, 0.6 of one carried";
    EXPECT_EQ(Mix(1.6f * kOneSample, {}).size(), 4u);
    EXPECT_EQ(Mix(1.6f * kOneSample, {}).size(), 2u);
    EXPECT_EQ(Mix(10.0f, {}).size(), static_cast<size_t>(VoiceMixer::kMaxFrameSeconds * kRate * 2)) << "a hitch is capped";
    EXPECT_TRUE(Mix(-1.0f, {}).empty());
}

TEST_F(VoiceMixerTest, ASoundKeepsItsOwnPositionUntilItsPlaybackChanges) {
    const auto clip = Clip({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    auto voice = Voice(clip);
    EXPECT_THAT(Mix(3 * kOneSample, {voice}), ElementsAre(0.0f, 0.0f, FloatEq(0.1f), FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.2f)));
    voice.time = 1.0 / kRate;  // the engine's clock, a little behind
    // Three samples are already out, so the sound goes on at index 3 although its clock says 1;
    // following the clock would repeat samples.
    EXPECT_THAT(Left(Mix(2 * kOneSample, {voice})), ElementsAre(FloatEq(0.3f), FloatEq(0.4f)));
    // A new id makes the mixer take its position from the voice's time, here index 6.
    voice.playbackId = 2;  // a seek
    voice.time = 6.0 / kRate;
    EXPECT_THAT(Left(Mix(3 * kOneSample, {voice})), ElementsAre(FloatEq(0.6f), FloatEq(0.7f), 0.0f)) << "then the clip has ended";
    voice.loop = true;
    voice.playbackId = 3;
    // The last 0.0 is the clip's first sample after the wrap, not silence, as the 0.1 in the next
    // call shows.
    EXPECT_THAT(Left(Mix(3 * kOneSample, {voice})), ElementsAre(FloatEq(0.6f), FloatEq(0.7f), 0.0f)) << "a loop starts again";
    EXPECT_THAT(Left(Mix(1 * kOneSample, {voice})), ElementsAre(FloatEq(0.1f)));
}

TEST_F(VoiceMixerTest, RateAndPitchResampleBetweenSamples) {
    auto halfRate = Voice(Clip({0.0f, 0.4f, 0.8f}, 1, kRate / 2));
    // At half the output rate the position moves 0.5 per output sample: 0, 0.5, 1, 1.5. Values
    // between samples are interpolated, so 0.5 gives 0.2.
    EXPECT_THAT(Left(Mix(4 * kOneSample, {halfRate})), ElementsAre(0.0f, FloatEq(0.2f), FloatEq(0.4f), FloatEq(0.6f)));
    auto stereoFast = Voice(Clip({0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}, 2), 9);
    stereoFast.pitch = 2.0f;
    stereoFast.volume = 0.5f;
    // Pitch 2 reads stereo samples 0 and 2, and the volume halves them: 0.1 becomes 0.05 and 0.3
    // becomes 0.15.
    EXPECT_THAT(Mix(2 * kOneSample, {stereoFast}), ElementsAre(FloatEq(0.05f), FloatEq(-0.05f), FloatEq(0.15f), FloatEq(-0.15f)));
    stereoFast.pitch = 0.0f;
    stereoFast.playbackId = 10;
    EXPECT_THAT(Mix(1 * kOneSample, {stereoFast}), ElementsAre(0.0f, 0.0f)) << "no pitch, no sound";
}

TEST_F(VoiceMixerTest, VoicesAddUpAndAreClamped) {
    const auto loud = Clip({0.8f, -0.8f});
    // The sums are 1.6 and -1.6, cut to the range from -1 to 1.
    EXPECT_THAT(Left(Mix(2 * kOneSample, {Voice(loud, 1), Voice(loud, 2)})), ElementsAre(1.0f, -1.0f));
}

TEST_F(VoiceMixerTest, ASpatialVoiceFadesWithDistanceAndPansToItsSide) {
    auto voice = Voice(Clip({1.0f, 1.0f}));
    voice.spatialBlend = 1.0f;
    voice.rolloffMode = platform::AudioRolloffMode::Linear;
    voice.minDistance = 1.0f;
    voice.maxDistance = 11.0f;
    voice.position = {6.0f, 0.0f, 0.0f};  // to the listener's right, half-way out
    // Linear rolloff gives 1 - (6 - 1) / (11 - 1) = 0.5, and a source fully to the right leaves
    // the left channel silent.
    EXPECT_THAT(Mix(kOneSample, {voice}), ElementsAre(0.0f, FloatEq(0.5f)));

    voice.playbackId = 2;
    voice.spatialBlend = 0.5f;
    voice.position = {0.0f, 0.0f, 6.0f};  // straight ahead: no pan
    // Half spatial lies midway between the plain gain of 1 and the distance gain of 0.5, hence
    // 0.75.
    EXPECT_THAT(Mix(kOneSample, {voice}), ElementsAre(FloatEq(0.75f), FloatEq(0.75f)));
}

TEST(AudioRingBufferTest, WritesWhatFitsAndReadsSilenceWhenDry) {
    AudioRingBuffer ring(4);
    const float first[] = {1, 2, 3};
    EXPECT_EQ(ring.Write(first), 3u);
    float out[2];
    EXPECT_EQ(ring.Read(out), 2u);
    EXPECT_THAT(out, ElementsAre(1.0f, 2.0f));
    const float second[] = {4, 5, 6, 7};
    // Of four slots one still holds the 3, so 4, 5 and 6 fit and the 7 is refused.
    EXPECT_EQ(ring.Write(second), 3u) << "one sample was still waiting";
    float rest[5];
    // Read returns the count of real samples and fills the rest of the output with zeros.
    EXPECT_EQ(ring.Read(rest), 4u);
    EXPECT_THAT(rest, ElementsAre(3.0f, 4.0f, 5.0f, 6.0f, 0.0f)) << "the order survives the wrap";
    EXPECT_EQ(ring.Available(), 0u);
    EXPECT_THROW(AudioRingBuffer(0), std::invalid_argument);
}

TEST(AudioRingBufferTest, AReaderThreadSeesTheWritersSamplesInOrder) {
    constexpr int kTotal = 200000;
    // A size that is no multiple of the 64 written or the 50 read makes blocks straddle the
    // buffer's end at changing places.
    AudioRingBuffer ring(257);
    std::thread writer([&] {
        float next = 0.0f;
        std::vector<float> chunk(64);
        while (next < kTotal) {
            for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = next + static_cast<float>(i);
            const size_t count = std::min(chunk.size(), static_cast<size_t>(kTotal - next));
            // Advances by what was accepted only; the refused tail is built again on the next
            // round. The values stay exact, as a float holds whole numbers up to 16777216.
            next += static_cast<float>(ring.Write(std::span<const float>(chunk.data(), count)));
        }
    });
    std::vector<float> seen;
    seen.reserve(kTotal);
    float buffer[50];
    while (seen.size() < static_cast<size_t>(kTotal)) {
        const size_t count = ring.Read(buffer);
        // Only the counted samples are kept, so the padding zeros of a short read do not enter the
        // sequence.
        seen.insert(seen.end(), buffer, buffer + count);
    }
    writer.join();
    std::vector<float> expected(kTotal);
    for (int i = 0; i < kTotal; ++i) expected[static_cast<size_t>(i)] = static_cast<float>(i);
    EXPECT_EQ(seen, expected);
}

}  // namespace
