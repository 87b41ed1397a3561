/*
 * Exercises a typed key-value store that loads its JSON file when constructed and writes it back
 * on Save, but only after a real change. Most checks follow the same path: put raw bytes or saved
 * values in the file, build a store over it, change something, save, then read through a second
 * store or straight from disk. Damage in the file costs as few entries as possible. A file found
 * damaged is kept beside the original under ".corrupt" before the first replacement, and if that
 * cannot be done the save fails and the original stays. Logs tell the cases apart: a missing file
 * is normal, damage warns, a failed write is an error.
 */
#include "platform/services/StoredSettings.h"

#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "tests/platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ServicesStoredSettingsTest : public ::testing::Test {
protected:
    // The "Prefs" folder does not exist at first, so the first write also has to create the parent
    // folder.
    fs::path File() const { return folder.Path() / "Prefs" / "settings.json"; }
    fs::path CorruptCopy() const { return File().string() + ".corrupt"; }
    // ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed
    // write the calling test still runs on.
    void WriteRaw(const std::string& text) const { ASSERT_TRUE(WriteFileAtomically(File(), text)); }
    // The marker keeps a missing file apart from an empty one, which reads as "".
    std::string ReadRaw() const { return ReadWholeFile(File()).value_or("<missing>"); }

    testing::TempFolder folder;
};

TEST_F(ServicesStoredSettingsTest, ValuesSurviveASecondInstanceBitForBit) {
    // Values that a careless trip through decimal text would alter: fractions without an exact
    // binary form, negative zero, 16777215 = 2^24 - 1 which fills all 24 significant bits, the
    // smallest normal and subnormal numbers, and both ends of the range.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            3.14159274f,
                            16777215.0f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest()};
    const int ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n", "Grüße 🎈"};
    {
        // This store is gone before the file is loaded again, so the second one can get its values
        // only from disk.
        StoredSettings settings(File());
        for (size_t i = 0; i < std::size(floats); ++i) settings.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) settings.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) settings.SetString("s" + std::to_string(i), strings[i]);
        settings.SetString("Games/pet/name with spaces", "Bo");
        ASSERT_TRUE(settings.Save());
    }
    LogCapture log;
    StoredSettings reloaded(File());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The fallback 42 is not among the stored numbers, so a lost key cannot pass for a stored
        // value. The 7 and "fallback" below serve the same purpose.
        const float back = reloaded.GetFloat("f" + std::to_string(i), 42.0f);
        // Compared as bits because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reloaded.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(reloaded.GetString("s" + std::to_string(i), "fallback"), strings[i]);
    }
    EXPECT_EQ(reloaded.GetString("Games/pet/name with spaces"), "Bo");
}

TEST_F(ServicesStoredSettingsTest, AKeyHoldsOneTypeAndOtherTypesReadAsTheFallback) {
    StoredSettings settings(File());
    EXPECT_FALSE(settings.HasKey("level"));
    // Reading with a fallback does not store it: the fallback is only the answer for this call.
    EXPECT_EQ(settings.GetInt("level", 5), 5);

    settings.SetInt("level", 3);
    EXPECT_EQ(settings.GetInt("level", 5), 3);
    // An int of 3 is not converted to 3.0f or "3"; a read of another type gets the caller's
    // fallback.
    EXPECT_EQ(settings.GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(settings.GetString("level", "none"), "none");

    // Setting a key with another type replaces value and type together, so the int 3 is gone and
    // GetInt returns to its fallback.
    settings.SetString("level", "three");
    EXPECT_EQ(settings.GetInt("level", 5), 5);
    EXPECT_EQ(settings.GetString("level"), "three");

    settings.SetFloat("level", 2.5f);
    EXPECT_EQ(settings.GetFloat("level"), 2.5f);
    EXPECT_EQ(settings.GetString("level", "none"), "none");

    settings.SetInt("other", 1);
    settings.DeleteKey("level");
    EXPECT_FALSE(settings.HasKey("level"));
    EXPECT_TRUE(settings.HasKey("other"));
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("other"));
}

TEST_F(ServicesStoredSettingsTest, RefusedValuesWarnAndChangeNothing) {
    StoredSettings settings(File());
    settings.SetFloat("volume", 0.5f);
    ASSERT_TRUE(settings.Save());
    const std::string saved = ReadRaw();

    LogCapture log;
    // Five refusals follow: NaN, infinity, an empty key, a value that is not UTF-8, and a key that
    // stops after the first byte of a two-byte sequence. JSON has no form for the first two, and
    // its text has to be valid UTF-8.
    settings.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    settings.SetFloat("volume", std::numeric_limits<float>::infinity());
    settings.SetInt("", 1);
    settings.SetString("volume", "\xff\xfe");
    settings.SetInt("\xc3", 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
    EXPECT_EQ(settings.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(settings.HasKey(""));
    // With nothing changed there is nothing to write, and that counts as success.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadRaw(), saved);
}

TEST_F(ServicesStoredSettingsTest, SaveWritesOnlyWhenSomethingChanged) {
    // Hand-written layout: any rewrite would change these bytes.
    const std::string original = R"({"coins":{"type":"int","value":10},   "name":{"type":"string","value":"Ana"}})";
    WriteRaw(original);
    StoredSettings settings(File());
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadRaw(), original);

    // Setting the value already held and deleting a missing key are not changes.
    settings.SetInt("coins", 10);
    settings.DeleteKey("missing");
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadRaw(), original);

    settings.SetInt("coins", 11);
    EXPECT_TRUE(settings.Save());
    // A temporary store loads the file afresh, so this checks the disk and not the memory of the
    // store that saved.
    EXPECT_EQ(StoredSettings(File()).GetInt("coins"), 11);

    // After a successful write the store is clean again.
    WriteRaw("edited elsewhere");
    EXPECT_TRUE(settings.Save());
    // A save that wrote regardless would have put the coins back over this text. The store also
    // does not notice the outside edit, since it reads the file only when constructed.
    EXPECT_EQ(ReadRaw(), "edited elsewhere");
}

TEST_F(ServicesStoredSettingsTest, MissingFileStartsEmptyAndIsNotCreatedUntilSomethingIsSet) {
    LogCapture log;
    StoredSettings settings(File());
    // A first run without a file is ordinary, so it is mentioned at Log level and does not warn.
    EXPECT_TRUE(log.Contains(LogLevel::Log, File().string()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(File()));

    // Clearing a store that is already empty is not a change, so it must not create a file either.
    settings.DeleteAll();
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ServicesStoredSettingsTest, UnreadableFileStartsEmptyAndIsKeptUntilTheNextChange) {
    // The array and the number are valid JSON but not an object, and the empty text is not JSON at
    // all.
    const std::string cases[] = {
        "[1, 2, 3]", "42", "",
        "{\"name\": \"\xff\"}",  // not UTF-8
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        WriteRaw(text);
        // The capture has to exist before the store, because the warning comes from the load in
        // the constructor.
        LogCapture log;
        StoredSettings settings(File());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string()));
        EXPECT_FALSE(settings.HasKey("coins"));

        EXPECT_TRUE(settings.Save());
        // Loading and an idle save leave the bytes alone, so a person can still repair the file by
        // hand.
        EXPECT_EQ(ReadRaw(), text);

        settings.SetInt("coins", 4);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(StoredSettings(File()).GetInt("coins"), 4);
        // The copy from the previous case is still in the folder, so the later cases also show
        // that a new copy replaces an older one.
        EXPECT_EQ(ReadWholeFile(CorruptCopy()), text);
    }
}

TEST_F(ServicesStoredSettingsTest, IllFormedEntriesAreSkippedAndTheRestKept) {
    // Three of the 13 entries are good. 2147483648 is one above the largest 32-bit int, and 1e39
    // lies beyond the float maximum of about 3.4e38. An unexpected extra field makes an entry
    // ill-formed too, while a whole number such as 2 is accepted for a float.
    WriteRaw(R"({
        "good int": {"type": "int", "value": -7},
        "good float": {"type": "float", "value": 2},
        "good string": {"type": "string", "value": "ok"},
        "bare value": 5,
        "unknown type": {"type": "bool", "value": true},
        "int too large": {"type": "int", "value": 2147483648},
        "int fraction": {"type": "int", "value": 1.5},
        "float as text": {"type": "float", "value": "1.5"},
        "float beyond range": {"type": "float", "value": 1e39},
        "string as number": {"type": "string", "value": 3},
        "extra field": {"type": "int", "value": 1, "more": 2},
        "no value": {"type": "int"},
        "": {"type": "int", "value": 1}
    })");
    LogCapture log;
    StoredSettings settings(File());
    // One warning for each of the ten skipped entries, and none for the three that were kept.
    EXPECT_EQ(log.Count(LogLevel::Warning), 10u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"int too large\""));
    EXPECT_EQ(settings.GetInt("good int"), -7);
    EXPECT_EQ(settings.GetFloat("good float"), 2.0f);
    EXPECT_EQ(settings.GetString("good string"), "ok");
    for (const char* key : {"bare value", "unknown type", "int too large", "int fraction", "float as text", "float beyond range",
                            "string as number", "extra field", "no value", ""}) {
        EXPECT_FALSE(settings.HasKey(key)) << key;
    }
}

TEST_F(ServicesStoredSettingsTest, FailedWriteKeepsTheOldFileAndRetriesOnTheNextSave) {
    {
        StoredSettings first(File());
        first.SetInt("coins", 1);
        ASSERT_TRUE(first.Save());
    }
    const std::string old = ReadRaw();

    // Loaded while the file is sound, so the failure below comes from the write alone.
    StoredSettings settings(File());
    settings.SetInt("coins", 2);
    // A folder where the temporary file must go makes the write fail.
    const fs::path blocker = File().string() + ".tmp";
    fs::create_directories(blocker);
    {
        LogCapture log;
        EXPECT_FALSE(settings.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    }
    EXPECT_EQ(ReadRaw(), old);
    // The new value stays in memory and still counts as unsaved. That is why the second Save below
    // writes without another Set call.
    EXPECT_EQ(settings.GetInt("coins"), 2);

    fs::remove(blocker);
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(StoredSettings(File()).GetInt("coins"), 2);
}

// Another game's keys on either side of `middle` (one more entry, or none), then `after`.
std::string PetAndLineFile(const std::string& middle, const std::string& after = "") {
    const std::string pet = R"("Pet/Name": {"type": "string", "value": "Bo"})";
    const std::string line = R"("Line/Level": {"type": "int", "value": 7})";
    // An empty middle must not leave a double comma: the result is then {pet, line}. The after
    // text lands behind the closing brace, outside the object.
    return "{" + pet + ", " + (middle.empty() ? "" : middle + ", ") + line + "}" + after;
}

TEST_F(ServicesStoredSettingsTest, OneDamagedSpotCostsOnlyItsEntryAndTheFileIsCopiedBeforeItIsReplaced) {
    // Escapes such as \xff are not processed in raw strings, so the bad bytes stand in ordinary
    // literals between raw pieces. Each case damages one spot between or behind the two good
    // entries, which must survive on both sides of it.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"key with a byte never in UTF-8", PetAndLineFile(R"("Memory/)"
                                                          "\xff"
                                                          R"(": {"type": "int", "value": 1})")},
        // If the replacement took the closing quote along, the whole file would be unreadable.
        {"key ending in a cut sequence", PetAndLineFile(R"("Memory/)"
                                                        "\xe2\x82"
                                                        R"(": {"type": "int", "value": 1})")},
        {"string value with an overlong form", PetAndLineFile(R"("Memory/Player": {"type": "string", "value": ")"
                                                              "\xc0\xaf"
                                                              R"("})")},
        {"string value with a surrogate", PetAndLineFile(R"("Memory/Player": {"type": "string", "value": "A)"
                                                         "\xed\xa0\x80"
                                                         R"("})")},
        {"string value past U+10FFFF", PetAndLineFile(R"("Memory/Player": {"type": "string", "value": ")"
                                                      "\xf4\x90\x80\x80"
                                                      R"("})")},
        {"ill-formed entry", PetAndLineFile(R"("Memory/Deck": {"type": "int", "value": "four"})")},
        {"text after the object", PetAndLineFile("", "garbage")},
        {"bytes after the object that are not UTF-8", PetAndLineFile("", "\n\xff\xfe")},
        {"a NUL after the object", PetAndLineFile("", std::string("\n\0", 2))},
        {"a second object after the object", PetAndLineFile("", R"({"Pet/Name": {"type": "int", "value": 1}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the previous case would make the check that no copy exists yet fail.
        fs::remove(CorruptCopy());
        WriteRaw(c.text);
        {
            LogCapture log;
            StoredSettings settings(File());
            EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string()));
            // In the last case the second object offers "Pet/Name" again as an int. Reading it
            // would replace "Bo", so whatever follows the first object has to be ignored.
            EXPECT_EQ(settings.GetString("Pet/Name"), "Bo");
            EXPECT_EQ(settings.GetInt("Line/Level"), 7);

            // Nothing changed yet, so the damaged file stays as it is.
            EXPECT_TRUE(settings.Save());
            EXPECT_EQ(ReadRaw(), c.text);
            EXPECT_FALSE(fs::exists(CorruptCopy()));

            // The first real change makes the store write, and with it the copy of the damaged
            // file.
            settings.SetInt("NumberOfPlayableCards", 4);
            EXPECT_TRUE(settings.Save());
        }
        EXPECT_EQ(ReadWholeFile(CorruptCopy()), c.text);

        LogCapture log;
        StoredSettings reloaded(File());
        // The rewritten file is well formed again, so the damage is reported only until the first
        // successful save.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        // The comparison is exact in content and order. It shows that the damaged "Memory/" entry
        // was dropped and not saved under an altered key.
        EXPECT_EQ(reloaded.Keys(), (std::vector<std::string>{"Line/Level", "NumberOfPlayableCards", "Pet/Name"}));
        EXPECT_EQ(reloaded.GetString("Pet/Name"), "Bo");
        EXPECT_EQ(reloaded.GetInt("Line/Level"), 7);
        EXPECT_EQ(reloaded.GetInt("NumberOfPlayableCards"), 4);
    }
}

// A byte that breaks the syntax ends the reading there: the entries before it are kept.
TEST_F(ServicesStoredSettingsTest, AFaultInTheSyntaxKeepsTheEntriesBeforeIt) {
    // This piece opens the object and ends with a comma, so each case goes on where the second
    // entry would begin.
    const std::string pet = R"({"Pet/Name": {"type": "string", "value": "Bo"}, )";
    const std::string line = R"("Line/Level": {"type": "int", "value": 7})";
    // The entry for "Line/Level" is lost when the fault lies before or inside it. When only the
    // closing brace is missing the entry is already complete, so it is kept.
    const struct {
        const char* name;
        std::string text;
        bool lineKept;
    } cases[] = {
        {"a control byte in a string",
         pet + R"("Line/Level": {"type": "string", "value": "a)"
               "\x01"
               R"("}})",
         false},
        {"a quote turned into an apostrophe", pet + "'Line/Level\": {\"type\": \"int\", \"value\": 7}}", false},
        {"a byte never in UTF-8 between tokens", pet + "\xff" + line + "}", false},
        {"a NUL between tokens", pet + std::string(1, '\0') + line + "}", false},
        {"the entry cut in the middle", pet + R"("Line/Level": {"type": "int", "val)", false},
        {"the closing brace cut off", pet + line, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(CorruptCopy());
        WriteRaw(c.text);
        {
            StoredSettings settings(File());
            EXPECT_EQ(settings.GetString("Pet/Name"), "Bo");
            EXPECT_EQ(settings.HasKey("Line/Level"), c.lineKept);
            settings.SetInt("NumberOfPlayableCards", 4);
            EXPECT_TRUE(settings.Save());
        }
        // The copy holds the whole damaged text, including the part that could not be read, so
        // nothing is lost by the rewrite.
        EXPECT_EQ(ReadWholeFile(CorruptCopy()), c.text);
        const StoredSettings reloaded(File());
        EXPECT_EQ(reloaded.GetString("Pet/Name"), "Bo");
        EXPECT_EQ(reloaded.GetInt("NumberOfPlayableCards"), 4);
    }
}

// A settings file that cannot be read (here a link to a file whose reads fail) is moved aside whole.
TEST_F(ServicesStoredSettingsTest, AFileThatCannotBeReadIsMovedAsideBeforeItIsReplaced) {
    // The link is made directly and not through WriteRaw, so its parent folder has to be created
    // here.
    fs::create_directories(File().parent_path());
    fs::create_symlink("/proc/self/mem", File());
    StoredSettings settings(File());
    settings.SetInt("NumberOfPlayableCards", 4);
    EXPECT_TRUE(settings.Save());
    // Still being a link shows that the file was renamed: copying would have needed the contents,
    // which cannot be read.
    EXPECT_TRUE(fs::is_symlink(CorruptCopy()));
    EXPECT_EQ(StoredSettings(File()).GetInt("NumberOfPlayableCards"), 4);
}

TEST_F(ServicesStoredSettingsTest, OnlyAFileFoundDamagedIsCopiedAndOnlyBeforeItsFirstReplacement) {
    WriteRaw(PetAndLineFile("", "garbage"));
    {
        StoredSettings settings(File());
        settings.SetInt("NumberOfPlayableCards", 4);
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(fs::exists(CorruptCopy()));
        // With the first copy out of the way, a second one made by the next save would show up.
        fs::remove(CorruptCopy());

        // The write left a sound file behind.
        settings.SetInt("NumberOfPlayableCards", 5);
        EXPECT_TRUE(settings.Save());
        EXPECT_FALSE(fs::exists(CorruptCopy()));
    }
    // A store that loads a sound file has nothing to preserve, even though an earlier file at this
    // path was damaged.
    StoredSettings sound(File());
    sound.SetInt("NumberOfPlayableCards", 6);
    EXPECT_TRUE(sound.Save());
    EXPECT_FALSE(fs::exists(CorruptCopy()));
    EXPECT_EQ(StoredSettings(File()).GetInt("NumberOfPlayableCards"), 6);
}

TEST_F(ServicesStoredSettingsTest, ADamagedFileThatCannotBeCopiedIsNotReplaced) {
    const std::string original = PetAndLineFile("", "garbage");
    WriteRaw(original);
    // The store loads before the copy's path is blocked, so it already knows that the file is
    // damaged.
    StoredSettings settings(File());
    settings.SetInt("NumberOfPlayableCards", 4);
    // A folder where the copy must go makes the copy fail.
    fs::create_directories(CorruptCopy());
    {
        LogCapture log;
        EXPECT_FALSE(settings.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, CorruptCopy().string()));
    }
    // Without a copy, replacing the file would destroy the only record of the damaged text, so the
    // save gives up before writing.
    EXPECT_EQ(ReadRaw(), original);
    EXPECT_EQ(settings.GetInt("NumberOfPlayableCards"), 4);

    fs::remove(CorruptCopy());
    // No value is set again: the store still holds both the unsaved change and the need for a
    // copy, so removing the obstacle is enough.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadWholeFile(CorruptCopy()), original);
    StoredSettings reloaded(File());
    EXPECT_EQ(reloaded.GetString("Pet/Name"), "Bo");
    EXPECT_EQ(reloaded.GetInt("NumberOfPlayableCards"), 4);
}

TEST_F(ServicesStoredSettingsTest, AReplacementCharacterInASoundFileIsAStoredValue) {
    // These bytes are U+FFFD, the character commonly put in place of undecodable bytes. Here it is
    // valid UTF-8 that was stored on purpose, so finding it must not count as a sign of damage,
    // neither in a value nor in a key.
    const std::string replacement = "\xef\xbf\xbd";
    {
        StoredSettings settings(File());
        settings.SetString("Pet/Name", replacement);
        settings.SetInt("Memory/" + replacement, 1);
        ASSERT_TRUE(settings.Save());
    }
    LogCapture log;
    StoredSettings reloaded(File());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(reloaded.GetString("Pet/Name"), replacement);
    EXPECT_EQ(reloaded.GetInt("Memory/" + replacement), 1);
}

}  // namespace
}  // namespace platform
