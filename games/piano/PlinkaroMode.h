#pragma once

namespace games::piano {

// The six free-play modes of the carousel.
enum class PlinkaroMode { ANIMALS = 0, COLORS = 1, LEAVES = 2, NUMBERS = 3, PIANO = 4, STARS = 5 };

// The pitch of a piano key, C to B; the value is also the index of its song lane.
enum class SongPitch { C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6 };

inline constexpr int kSongPitchCount = 7;

}  // namespace games::piano
