#pragma once

#include <array>
#include <string>

#include "platform/math/Color.h"

namespace games::pipoloop {

// The shipped packs: each character's name, picture and colours, and the names of its scenes and
// level files, which are derived from the name.
namespace PipoloopPacks {

struct Pack {
    const char* name;
    const char* character;  // picture address
    platform::Color sky;    // the level screens' camera colour
    platform::Color card;   // the pack button's colour
};

constexpr int kLevelsPerPack = 6;

inline const std::array<Pack, 3> kPacks{{
    {"Bodo", "Pipoloop/Bodo", {0.62f, 0.87f, 0.58f, 1.0f}, {0.55f, 0.85f, 0.35f, 1.0f}},
    {"Nilu", "Pipoloop/Nilu", {0.98f, 0.80f, 0.86f, 1.0f}, {1.0f, 0.62f, 0.75f, 1.0f}},
    {"Tavi", "Pipoloop/Tavi", {0.99f, 0.86f, 0.55f, 1.0f}, {1.0f, 0.72f, 0.30f, 1.0f}},
}};

// "PipoloopBodo1" for the first level of the first pack.
inline std::string LevelScene(int pack, int level) { return std::string("Pipoloop") + kPacks[pack].name + std::to_string(level + 1); }
// The text asset a level scene reads.
inline std::string LevelFile(const std::string& levelScene) { return "Pipoloop/Levels/" + levelScene; }
inline std::string IntroCutscene(int pack) { return std::string("Pipoloop") + kPacks[pack].name + "Intro"; }
inline std::string EndCutscene(int pack) { return std::string("Pipoloop") + kPacks[pack].name + "End"; }
inline std::string PackButtonPrefab(int pack) { return std::string("PipoloopPackButton") + kPacks[pack].name; }

}  // namespace PipoloopPacks

}  // namespace games::pipoloop
