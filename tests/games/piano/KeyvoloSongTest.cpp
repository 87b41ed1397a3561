/*
 * Checks how a song releases its notes as time is fed to it, and how songs are read from JSON
 * text. The timing tests wrap a song in a small harness whose spawn callback appends to a list,
 * then drive it with chosen step lengths, so no real clock is involved. The reader tests pass
 * literal text with a source name and expect either a song or null with one log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/piano/KeyvoloSong.h"
#include "games/piano/KeyvoloSongReader.h"
#include "platform/util/EngineLog.h"

namespace games::piano {
namespace {

// A song's clock with the pitches it released, in order.
struct Clock {
    // The callback captures this, so a Clock has to stay where it was built; a copy's song would
    // go on writing to the first one's list.
    explicit Clock(std::vector<KeyvoloNote> notes) {
        song._notes = std::move(notes);
        song.SpawnNextNote = [this](SongPitch pitch) { released.push_back(pitch); };
        song.ResetSong();
    }
    KeyvoloSong song;
    std::vector<SongPitch> released;
};

TEST(KeyvoloSongTest, ReleasesEachNoteOnceTheSongTimeIsStrictlyPastIt) {
    Clock clock({{SongPitch::C, 0.5f}, {SongPitch::E, 0.25f}, {SongPitch::G, 0.25f}});
    // 0.5 is exact as a float, so song time and due time are equal here and rounding cannot blur
    // the check.
    clock.song.UpdateSong(0.5f);
    EXPECT_TRUE(clock.released.empty()) << "0.5 is not past 0.5";
    clock.song.UpdateSong(0.01f);
    EXPECT_EQ(clock.released, std::vector<SongPitch>{SongPitch::C});
    // A long step still releases one note only; the next step catches up.
    clock.song.UpdateSong(2.0f);
    EXPECT_EQ(clock.released, (std::vector<SongPitch>{SongPitch::C, SongPitch::E}));
    EXPECT_FALSE(clock.song.AllNotesReleased());
    // Song time stands at about 2.51 s, past all three waits added up (0.5 + 0.25 + 0.25 = 1.0),
    // so G comes out without more time passing.
    clock.song.UpdateSong(0.0f);
    EXPECT_EQ(clock.released.size(), 3u);
    EXPECT_TRUE(clock.song.AllNotesReleased());
    EXPECT_FALSE(clock.song.SongEnded()) << "the end is marked in the step after the last release";
    clock.song.UpdateSong(0.0f);
    EXPECT_TRUE(clock.song.SongEnded());
}

TEST(KeyvoloSongTest, AFirstNoteAtZeroComesWithTheFirstStepThatTakesTime) {
    Clock clock({{SongPitch::B, 0.0f}});
    clock.song.UpdateSong(0.0f);
    EXPECT_TRUE(clock.released.empty());
    clock.song.UpdateSong(1.0f / 60.0f);
    EXPECT_EQ(clock.released, std::vector<SongPitch>{SongPitch::B});
}

TEST(KeyvoloSongTest, ResettingStartsTheSongAgain) {
    Clock clock({{SongPitch::D, 0.1f}});
    clock.song.UpdateSong(1.0f);
    // The first step releases D, the second marks the end.
    clock.song.UpdateSong(1.0f);
    ASSERT_TRUE(clock.song.SongEnded());
    clock.song.ResetSong();
    EXPECT_FALSE(clock.song.SongEnded());
    EXPECT_FALSE(clock.song.AllNotesReleased());
    // The list belongs to the harness and keeps the first D, so a size of 1 means nothing new yet:
    // 0.05 is short of 0.1, and 0.05 + 0.06 = 0.11 passes it. If the time had not gone back to
    // zero, this step would release at once.
    clock.song.UpdateSong(0.05f);
    EXPECT_EQ(clock.released.size(), 1u);
    clock.song.UpdateSong(0.06f);
    EXPECT_EQ(clock.released.size(), 2u);
}

TEST(KeyvoloSongReaderTest, ReadsANamedSongOfPitchesAndTimes) {
    const auto song = KeyvoloSongReader::Read(R"({"SongName": "Scale", "notes": [["C", 1], ["D", 0.5], ["B", 0]]})", "scale.json");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->SongName, "Scale");
    ASSERT_EQ(song->_notes.size(), 3u);
    EXPECT_EQ(song->_notes[0].Pitch(), SongPitch::C);
    EXPECT_FLOAT_EQ(song->_notes[0].NoteTime(), 1.0f);
    EXPECT_EQ(song->_notes[1].Pitch(), SongPitch::D);
    EXPECT_EQ(song->_notes[2].Pitch(), SongPitch::B);
    EXPECT_FLOAT_EQ(song->_notes[2].NoteTime(), 0.0f);
}

TEST(KeyvoloSongReaderTest, RefusesWhatIsNotASongWithOneLineNamingTheSource) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Note numbers in the messages count from 0. Pitch letters are case-sensitive, and a time in
    // quotes is refused just as -1 and 61 are.
    for (const Case& c :
         {Case{"[1, 2", "is not JSON"}, Case{"[]", "it is not an object"}, Case{R"({"notes": [["C", 1]]})", "no 'SongName'"},
          Case{R"({"SongName": "", "notes": [["C", 1]]})", "no 'SongName'"}, Case{R"({"SongName": "A"})", "no list of 'notes'"},
          Case{R"({"SongName": "A", "notes": []})", "it has no notes"},
          Case{R"({"SongName": "A", "notes": [["H", 1]]})", "note 0 has the pitch \"H\""},
          Case{R"({"SongName": "A", "notes": [["C", 1], ["c", 1]]})", "note 1 has the pitch"},
          Case{R"({"SongName": "A", "notes": [["C", -1]]})", "note 0 comes after -1"},
          Case{R"({"SongName": "A", "notes": [["C", 61]]})", "note 0 comes after 61"},
          Case{R"({"SongName": "A", "notes": [["C", "1"]]})", "note 0 comes after"},
          Case{R"({"SongName": "A", "notes": [["C"]]})", "note 0 is not [pitch, seconds]"}}) {
        // A fresh capture for each case keeps the line count to that case alone.
        platform::LogCapture log;
        EXPECT_EQ(KeyvoloSongReader::Read(c.text, "bad.json"), nullptr) << c.text;
        const std::vector<platform::LogEntry> lines = log.Entries();
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].text.find("'bad.json'"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.why), std::string::npos) << lines[0].text;
    }
}

}  // namespace
}  // namespace games::piano
