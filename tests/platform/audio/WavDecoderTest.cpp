/*
 * Feeds hand-built WAV files to the decoder and checks the floats, the layout and the errors that
 * come out. Valid files cover the sample formats, stereo and odd chunk layouts. Malformed ones
 * must raise WavFormatError with a fitting reason, and cut or randomly changed ones must end in
 * either a clip or that error. The byte helpers build the files field by field, so a case can
 * spoil one field and leave the rest valid.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "audio/WavBytes.h"
#include "platform/audio/WavDecoder.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Keeps the three low bytes, which come first in little-endian order. Dropping the top byte loses
// nothing for values in 24-bit range: -1 becomes FF FF FF.
std::string Le24(int32_t value) { return Le32(static_cast<uint32_t>(value)).substr(0, 3); }

std::string Float32(float value) {
    uint32_t word;
    // Copies the bit pattern; a cast of the value would convert it to an integer, and a pointer
    // cast would break the aliasing rules.
    std::memcpy(&word, &value, sizeof(word));
    return Le32(word);
}

TEST(AudioWavDecoderTest, DecodesEachSampleFormatToFloats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Integers are divided by half their range, so the lowest value gives exactly -1 and the
    // highest stays just below 1. In 8 bits the middle is 128: 192 becomes 64 / 128 = 0.5. The
    // 8-bit string is given its length, since its first byte is zero and would otherwise end it.
    const struct {
        const char* name;
        std::string file;
        std::vector<float> samples;
    } cases[] = {
        {"8-bit, unsigned", Wav(1, 1, 8000, 8, std::string("\x00\x80\xFF\xC0", 4)), {-1.0f, 0.0f, 127.0f / 128.0f, 0.5f}},
        {"16-bit", Wav(1, 1, 8000, 16, Le16(0x8000) + Le16(0) + Le16(16384) + Le16(0x7FFF)), {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
        {"24-bit", Wav(1, 1, 8000, 24, Le24(-8388608) + Le24(-1) + Le24(4194304)), {-1.0f, -1.0f / 8388608.0f, 0.5f}},
        {"32-bit", Wav(1, 1, 8000, 32, Le32(0x80000000u) + Le32(1u << 30)), {-1.0f, 0.5f}},
        // Out-of-range floats are clamped and NaN is silenced, so a clip always holds -1..1.
        {"32-bit float", Wav(3, 1, 8000, 32, Float32(-0.25f) + Float32(1.0f) + Float32(2.5f) + Float32(nan)), {-0.25f, 1.0f, 1.0f, 0.0f}},
        {"extensible 24-bit", Riff(Chunk("fmt ", ExtensibleFmtBody(1, 1, 8000, 24)) + Chunk("data", Le24(4194304))), {0.5f}},
        {"extensible float", Riff(Chunk("fmt ", ExtensibleFmtBody(3, 1, 8000, 32)) + Chunk("data", Float32(0.75f))), {0.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = WavDecoder::Decode(c.file, "tone");
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 8000);
        EXPECT_THAT(clip->Data(), ElementsAreArray(c.samples));
    }
}

TEST(AudioWavDecoderTest, KeepsStereoFramesInterleaved) {
    std::string data;
    // Six values in two channels are three frames, left before right. Samples and Length count
    // frames, so the length is 3 / 22050 s and not 6 / 22050 s.
    for (int16_t sample : {16384, -16384, 8192, -8192, 0, 32767}) data += Le16(static_cast<uint16_t>(sample));
    const auto clip = WavDecoder::Decode(Wav(1, 2, 22050, 16, data), "stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 22050.0f);
    EXPECT_THAT(clip->Data(), ElementsAreArray({0.5f, -0.5f, 0.25f, -0.25f, 0.0f, 32767.0f / 32768.0f}));
}

TEST(AudioWavDecoderTest, ReadsChunksInAnyOrderAndSkipsUnknownOnes) {
    // 16384 and the lowest 16-bit value decode to 0.5 and -1, the result expected of all three
    // files.
    const std::string data = Le16(16384) + Le16(0x8000);
    // In the last file the RIFF size is 41: 4 for "WAVE", 24 for the fmt chunk, 8 for the data
    // header and 5 for the body. Two whole frames take 4 of those 5 bytes; the "x" is half a frame
    // and is dropped.
    const std::string cases[] = {
        // The data before the format, an odd-sized unknown chunk with its pad byte in between.
        Riff(Chunk("data", data) + Chunk("LIST", "abc") + Chunk("fmt ", FmtBody(1, 1, 44100, 16))),
        // Bytes after the RIFF chunk are not part of it.
        Wav(1, 1, 44100, 16, data) + "trailing junk",
        // A last odd-sized chunk whose pad byte is missing, and a partial last frame.
        "RIFF" + Le32(4 + 24 + 8 + 5) + "WAVE" + Chunk("fmt ", FmtBody(1, 1, 44100, 16)) + "data" + Le32(5) + data + "x",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto clip = WavDecoder::Decode(cases[i], "sound");
        EXPECT_EQ(clip->Frequency(), 44100);
        EXPECT_THAT(clip->Data(), ElementsAreArray({0.5f, -1.0f}));
    }
}

TEST(AudioWavDecoderTest, RefusesMalformedFilesWithAClearReason) {
    // A complete fmt chunk of 24 bytes. With the 12-byte RIFF header, the data header and one
    // sample it puts the cut chunk header at byte 12 + 24 + 8 + 2 = 46.
    const std::string fmt16 = Chunk("fmt ", FmtBody(1, 1, 8000, 16));
    // 52 bytes long, so its RIFF header claims 44. Without the last 3 bytes, 41 follow that
    // header.
    const std::string valid = Pcm16(8000, {1, 2, 3, 4});
    // The spoiled fields are picked by offset: the block size sits at byte 12 of the fmt body, and
    // the sub-format GUID ends with byte 39 of the extensible one.
    const struct {
        const char* name;
        std::string file;
        const char* reason;
    } cases[] = {
        {"empty", "", "Not a WAV file"},
        {"another format", "OggS\0\0\0\0\0\0\0\0\0\0\0\0", "Not a WAV file"},
        {"truncated", valid.substr(0, valid.size() - 3), "cut off: its RIFF header claims 44 bytes but 41 follow it"},
        {"data size past the end", Riff(fmt16 + Chunk("data", Le16(1), 400)), "'data' chunk claims 400 bytes but only 2 remain"},
        {"chunk header cut off", Riff(fmt16 + Chunk("data", Le16(1)) + "LI"), "chunk header at byte 46 is cut off"},
        {"RIFF size too small", "RIFF" + Le32(2) + "WAVE", "claims 2 bytes, too few"},
        {"zero channels", Wav(1, 0, 8000, 16, Le16(1)), "has 0 channels; 1 to 8 are supported"},
        {"nine channels", Wav(1, 9, 8000, 16, std::string(18, '\0')), "has 9 channels"},
        {"unknown format code", Wav(2, 1, 8000, 16, Le16(1)), "format code 0x0002 is not supported"},
        {"unknown sub-format", Riff(Chunk("fmt ", ExtensibleFmtBody(3, 1, 8000, 32).substr(0, 39) + "!") + Chunk("data", Le32(0))),
         "sub-format that is not PCM or IEEE float"},
        {"12-bit PCM", Wav(1, 1, 8000, 12, Le16(1)), "PCM of 12 bits per sample is not supported"},
        {"64-bit float", Wav(3, 1, 8000, 64, std::string(8, '\0')), "IEEE float of 64 bits per sample is not supported"},
        {"zero rate", Wav(1, 1, 0, 16, Le16(1)), "sample rate 0 is not valid"},
        {"wrong block size", Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 16).replace(12, 2, Le16(3))) + Chunk("data", Le32(0))),
         "block size 3 does not match 2 channels of 16 bits"},
        {"short fmt chunk", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16).substr(0, 14)) + Chunk("data", Le16(1))),
         "fmt chunk holds 14 bytes"},
        {"no fmt chunk", Riff(Chunk("data", Le16(1))), "no fmt chunk"},
        {"no data chunk", Riff(fmt16), "no data chunk"},
        {"two fmt chunks", Riff(fmt16 + fmt16 + Chunk("data", Le16(1))), "two fmt chunks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reaching the line after Decode is a failure, but not a fatal one, so the remaining cases
        // still run. An exception of another type is not caught here and fails the test.
        try {
            WavDecoder::Decode(c.file, "bad");
            ADD_FAILURE() << "decoded";
        } catch (const WavFormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
}

// Every cut and many random corruptions of a file end as a clip or a WavFormatError; the sanitizers
// catch any read past the bytes.
TEST(AudioWavDecoderTest, SurvivesCutAndCorruptedFiles) {
    std::string data;
    // Twelve 24-bit samples make 36 bytes, or six stereo frames.
    for (int i = 0; i < 12; ++i) data += Le24(i * 1000);
    // An odd-sized unknown chunk, an extensible format and 24-bit data lead the cuts and changes
    // below through many branches of the decoder.
    const std::string file = Riff(Chunk("LIST", "odd") + Chunk("fmt ", ExtensibleFmtBody(1, 2, 11025, 24)) + Chunk("data", data));
    // Turns the two allowed outcomes into true and false; another exception passes through and
    // fails the test.
    auto decodes = [](const std::string& bytes) {
        try {
            return WavDecoder::Decode(bytes, "fuzz") != nullptr;
        } catch (const WavFormatError&) {
            return false;
        }
    };
    // A shorter file holds less than its RIFF header claims, or lacks part of that header, so no
    // cut may decode.
    for (size_t length = 0; length < file.size(); ++length) EXPECT_FALSE(decodes(file.substr(0, length))) << length;
    EXPECT_TRUE(decodes(file));

    // The fixed seed makes the same changes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string corrupted = file;
        // Overwrites one to four bytes; positions may repeat, and a byte may get the value it
        // already had.
        for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips) {
            corrupted[random() % corrupted.size()] = static_cast<char>(random() % 256);
        }
        // The result is ignored, because a changed sample still decodes while a changed header may
        // not.
        decodes(corrupted);
    }
}

}  // namespace
}  // namespace platform::testing
